#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A text the code shows (a label it sets, a format it fills), declared where it is used:
//
//   static inline const engine::ui::DeclaredText kSoundOnText{"Sound: on"};
//
// Declaring it lists it for the checks that every shown text has a translation (the asset
// validator asks each string table for every declared text), so a text added in code is
// found without anyone listing it by hand. It reads as the English text.
class DeclaredText {
public:
    explicit DeclaredText(const char* english);

    const char* c_str() const { return _english; }
    std::string str() const { return _english; }
    operator std::string_view() const { return _english; }
    friend bool operator==(const DeclaredText& a, std::string_view b) { return b == a._english; }
    friend std::ostream& operator<<(std::ostream& out, const DeclaredText& t) { return out << t._english; }

    // Every text declared in the program, in declaration order, each once.
    static const std::vector<std::string_view>& All();

private:
    const char* _english;
};

}  // namespace engine::ui
