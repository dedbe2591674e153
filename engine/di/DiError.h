#pragma once
#include <stdexcept>
#include <string>

namespace engine::di {

// Configuration errors of the container: bad bindings, failed resolution, signals used
// before they are declared. The message is complete; callers show it as it stands.
class DiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A request the container could not answer: no binding, several, or a dependency cycle.
class ResolveError : public DiError {
public:
    using DiError::DiError;
};

class SignalError : public DiError {
public:
    using DiError::DiError;
};

}  // namespace engine::di
