#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshWorld;

// Walks its object over the scene's navigation mesh with the crowd (avoiding other
// agents). With a Rigidbody on the same object the agent only sets the body's horizontal
// velocity each fixed step, so the body still collides and can be pushed or dragged;
// the agent follows where the body really went. Without a body it moves the transform.
class NavMeshAgent final : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;          // metres per second
    float acceleration = 8;      // metres per second squared
    float angularSpeed = 120;    // degrees per second
    float stoppingDistance = 0;  // metres short of the destination where it stops
    float radius = 0.5f;         // metres, for avoidance
    float height = 2;            // metres
    bool updateRotation = true;  // false leaves the rotation to game code
    bool updatePosition = true;

    // Starts a path; false when the point is not near the mesh (or no mesh is loaded yet,
    // in which case the request waits for the mesh).
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return _destination; }
    void ResetPath();
    bool hasPath() const;
    bool pathPending() const;
    // Metres left along the path, or infinity while the end is not in sight.
    float remainingDistance() const;
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);
    bool isOnNavMesh() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Where the agent is on the mesh (follows the body after each step).
    Vector3 nextPosition() const;
    // Moves the agent (and its object) to a point at once; false when off the mesh.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    NavMeshWorld* _world = nullptr;
    int _crowdIndex = -1;
    Vector3 _destination{0};
    std::optional<Vector3> _pendingDestination;
    bool _hasDestination = false;
    bool _isStopped = false;
};

// Carves a box out of the mesh while enabled, active and at rest (moving ones stop
// carving until they have been still for timeToStationary seconds).
class NavMeshObstacle final : public Component {
public:
    NavMeshObstacle();
    ~NavMeshObstacle() override;

    Vector3 center{0};
    Vector3 size{1};
    bool carving = true;
    bool carveOnlyStationary = true;
    float moveThreshold = 0.1f;     // metres
    float timeToStationary = 0.5f;  // seconds

    bool isCarved() const { return _carvedRef != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    NavMeshWorld* _world = nullptr;
    unsigned int _carvedRef = 0;
    Vector3 _lastPosition{0};
    Quaternion _lastRotation{1, 0, 0, 0};
    float _stillFor = 0;
    bool _tracked = false;
};

}  // namespace engine
