/*
 * Throws LevelLoadError at the first rule a name breaks, with the name and the reason in the
 * message; returning normally means it passed.
 */
#include "game/Infrastructure/Loaders/LevelNames.h"

#include "game/Infrastructure/Loaders/LevelLoadError.h"

namespace Infrastructure::Loaders {

void LevelNames::Check(const std::string& name) {
    auto reject = [&](const char* why) {
        throw LevelLoadError("Level name '" + name +
                             "' in the level order is not a level resource name: " + why);
    };
    if (name.empty()) reject("it is empty");
    // Relies on the empty check above: front() on an empty string is undefined.
    if (name.front() == '/') reject("it starts with '/'");
    // The loop below refuses '.' anyway; this check gives ".." its own message.
    if (name.find("..") != std::string::npos) reject("it contains '..'");
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-' || c == '/';
        if (!allowed) reject("only letters, digits, '_', '-' and '/' are allowed");
    }
}

}  // namespace Infrastructure::Loaders
