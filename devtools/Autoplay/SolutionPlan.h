#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Tools::Autoplay {

// One step of a level's solution, as the bot plays it.
struct PlanStep {
    enum class Kind {
        Take,     // take OBJECT [HOLD]: walk onto a free hold of the object until the hero holds it
        Deliver,  // deliver AREA: walk into the area until one more necessary object lies in it
        GoTo,     // goto NAME: walk to a scene object
        Collect,  // collect PICKUP: walk into a pick-up until it is gone
        Go,       // go X Z: walk to a point of the level
        Recruit,  // recruit HERO: walk up to a waiting hero until it joins the team
        Switch,   // switch: press the switch button until another hero is selected
        Drop,     // drop: press the drop button until the hero holds nothing
        Press,    // press NAME: click an on-screen button by its object's name
        Wait,     // wait SECONDS
    };
    Kind kind = Kind::Wait;
    std::string target;  // object, area, hero or button name
    std::string hold;    // Take: the hold's name, empty for the nearest free one
    engine::Vector3 point{0};
    float seconds = 0;   // Wait
    float timeout = 20;  // seconds the step may take before the plan fails
    int line = 0;        // in the plan file
    std::string text;    // the step as written, for messages
};

// A malformed plan; what() is "FILE:LINE: message".
class SolutionPlanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A level's solution: a short text file next to the level (resources/levels/NAME.solution),
// one step per line, '#' starting a comment; `timeout SECONDS` sets the time allowed to
// each following step (20 s unless set). The format is in docs/autoplay.md.
struct SolutionPlan {
    std::vector<PlanStep> steps;
    float victoryTimeout = 20;  // seconds the win may take after the last step (the last timeout set)

    static SolutionPlan Parse(std::string_view text, const std::string& source);
    // Reads and parses the file; throws SolutionPlanError when it is missing or malformed.
    static SolutionPlan Load(const std::filesystem::path& file);
    // NAME.solution in folder (the level's name has passed the level-name check).
    static std::filesystem::path PathFor(const std::filesystem::path& folder, const std::string& level);
};

}  // namespace Tools::Autoplay
