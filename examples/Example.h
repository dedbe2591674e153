#pragma once
// One small example per engine module, each a scene built in one function. A file names
// its example with EXAMPLE(name, "what it shows") { ...build the scene... }; the program
// (main.cpp) lists them and runs one, in a window or headless.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace examples {

struct Example {
    const char* name;
    const char* shows;
    void (*build)(engine::Scene& scene);
};

std::vector<Example>& All();

// A camera at position looking along +Z (tilted down a little when above the ground), and a sun.
void Stage(engine::Scene& scene, engine::Vector3 cameraPosition);

struct Registration {
    explicit Registration(Example example) { All().push_back(example); }
};

}  // namespace examples

#define EXAMPLE(name, shows)                                                           \
    static void Build_##name(engine::Scene& scene);                                    \
    static const examples::Registration kExample_##name({#name, shows, Build_##name}); \
    static void Build_##name(engine::Scene& scene)
