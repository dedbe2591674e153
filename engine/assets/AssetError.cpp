/*
 * Turns a list of asset problems into one exception whose text joins them line by line, and ranks
 * candidate names by edit distance to word a spelling hint.
 */
#include "engine/assets/AssetError.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string AssetProblem::ToString() const {
    return file + ": " + (pointer.empty() ? std::string("(document)") : pointer) + ": " + message;
}

namespace {
std::string JoinProblems(const std::vector<AssetProblem>& problems) {
    std::string text;
    for (auto& p : problems) {
        if (!text.empty()) text += '\n';
        text += p.ToString();
    }
    return text;
}

// Levenshtein distance ignoring letter case, in a single row: before pass i, row[j] is the cost of
// turning the first i - 1 characters of a into the first j of b. A swap costs two edits, so "Heor"
// to "Hero" gives 2.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value is the next column's diagonal, so save it before row[j] is
            // overwritten.
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

// The base class is initialised before _problems, so the text is joined before the vector is moved
// from.
AssetError::AssetError(std::vector<AssetProblem> problems)
    : std::runtime_error(JoinProblems(problems)), _problems(std::move(problems)) {}

AssetError::AssetError(std::string file, std::string pointer, std::string message)
    : AssetError(std::vector<AssetProblem>{{std::move(file), std::move(pointer), std::move(message)}}) {}
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    size_t bestDistance = 0;
    for (const std::string& c : candidates) {
        size_t d = EditDistance(name, c);
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    // Close means a typo or two, scaled for longer names.
    size_t limit = std::max<size_t>(2, name.size() / 3);
    // A 4-letter name allows 2 edits, a 9-letter one 3.
    if (!best || bestDistance > limit) return "";
    return " (did you mean '" + *best + "'?)";
}

}  // namespace engine
