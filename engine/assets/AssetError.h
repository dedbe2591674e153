#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One thing wrong with an asset: the file (relative to the assets folder), the JSON
// pointer of the offending value ("" for the whole document) and what is wrong.
struct AssetProblem {
    std::string file;
    std::string pointer;
    std::string message;

    // "resources/prefabs/Hero.json: /components/0/type: unknown component 'Heor'"
    std::string ToString() const;
    bool operator==(const AssetProblem&) const = default;
};

// Thrown when an asset exists but cannot be used; carries every problem found in it.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(std::vector<AssetProblem> problems);
    AssetError(std::string file, std::string pointer, std::string message);
    const std::vector<AssetProblem>& problems() const { return _problems; }

private:
    std::vector<AssetProblem> _problems;
};

// " (did you mean 'Hero'?)" when one of the candidates is close to name, else "".
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace engine
