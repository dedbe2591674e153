// libFuzzer target for the bot's solution plans: any text parses into a plan with steps or
// fails with SolutionPlanError; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "devtools/Autoplay/SolutionPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto plan = Tools::Autoplay::SolutionPlan::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.solution");
        if (plan.steps.empty()) std::abort();
    } catch (const Tools::Autoplay::SolutionPlanError&) {
    }
    return 0;
}
