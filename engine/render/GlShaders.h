/*
 * Holds the GLSL for meshes, sky, particles and UI as strings that are compiled in vertex and
 * fragment pairs. Values a whole pass shares come from the Pass block, while mesh draws add bounds
 * and an instance array indexed by gl_InstanceID. The mesh vertex source serves three modes: it
 * projects with the light's matrix for shadows and pushes vertices out along the smooth normal for
 * outlines. Normals go through the inverse transpose of the model matrix, so uneven scaling does
 * not tilt them. Outputs and inputs are matched by name, so a renamed one must change in both
 * stages.
 */
#pragma once
// GLSL ES 3.00 sources of the renderer's pipelines. The backend puts "#version 300 es", its
// defines (MODE, MAX_INSTANCES), "precision highp float;" and, for the stages that read
// it, kPassBlock in front of each source; a source may lower the precision after that.

namespace engine::shaders {

// What stays the same for a whole pass (shadow, camera or UI): one range of the frame's
// uniform buffer. std140, vec4 and mat4 members only, so it matches the C++ struct as is.
inline constexpr const char* kPassBlock = R"(
layout(std140) uniform Pass {
    mat4 uView;
    mat4 uProj;
    mat4 uLightVP;
    mat4 uInvViewProj;
    vec4 uCameraPos;
    vec4 uLightDir;  // towards which the light travels
    vec4 uLightColor;
    vec4 uAmbSky;
    vec4 uAmbEquator;
    vec4 uAmbGround;
    vec4 uSkyTop;
    vec4 uSkyHorizon;
    vec4 uSkyBottom;
    vec4 uShadow;  // x: strength (0 none), y: one texel of the shadow map
    vec4 uScreen;  // xy: the UI pass in pixels
};
)";

// MODE 0 lit, 1 shadow caster, 2 outline. One mesh draw: its bounds and instances, a range
// of the frame's uniform buffer.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aSmoothNormal;
struct Instance {
    mat4 model;
    vec4 color;
    vec4 emission;
    vec4 params;
};
layout(std140) uniform Draw {
    vec4 uBoundsMin;
    vec4 uBoundsSize;
    Instance uInstances[MAX_INSTANCES];
};
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vParams;
out vec4 vLightPos;
out float vShine;
void main() {
    Instance inst = uInstances[gl_InstanceID];
    mat4 m = inst.model;
    mat3 nm = transpose(inverse(mat3(m)));
    vec4 wp = m * vec4(aPos, 1.0);
    if (MODE == 2) wp.xyz += normalize(nm * aSmoothNormal) * inst.params.z;
    vWorldPos = wp.xyz;
    vNormal = normalize(nm * aNormal);
    vColor = inst.color;
    vEmission = inst.emission;
    vParams = inst.params;
    vLightPos = uLightVP * wp;
    // The shine band sweeps along the object's diagonal, from bottom-left to top-right.
    vec3 local = (aPos - uBoundsMin.xyz) / max(uBoundsSize.xyz, vec3(1e-4));
    vShine = (local.x + local.y) * 0.5;
    gl_Position = (MODE == 1) ? uLightVP * wp : uProj * uView * wp;
}
)";

// Shadows apply only where vParams.z is at least 0.5; points outside the map or past its far end
// count as lit. The depth bias grows from 1.5 to 4.5 times uShadow.y as the surface turns from the
// light. Nine comparisons are averaged: 6 of 9 lit at strength 0.5 gives about 0.83. The shine's
// centre runs from -width to 1 + width, so the band starts and ends off the mesh: at width 0.2,
// from -0.2 to 1.2. Above 0.8 the shoulder takes over without a jump, and 1.0 becomes about 0.93.
inline constexpr const char* kLitFragment = R"(
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vParams;
in vec4 vLightPos;
in float vShine;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float ShadowFactor(vec3 n, vec3 l) {
    if (uShadow.x <= 0.0 || vParams.z < 0.5) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadow.y * (1.5 + 3.0 * (1.0 - clamp(dot(n, l), 0.0, 1.0)));
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadow.y, p.z - bias));
    return mix(1.0, sum / 9.0, uShadow.x);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -normalize(uLightDir.xyz);
    vec3 v = normalize(uCameraPos.xyz - vWorldPos);
    // Wrapped diffuse keeps the shadowed sides soft and bright.
    float diffuse = clamp((dot(n, l) + 0.3) / 1.3, 0.0, 1.0);
    float shadow = ShadowFactor(n, l);
    vec3 ambient = n.y >= 0.0 ? mix(uAmbEquator.rgb, uAmbSky.rgb, n.y) : mix(uAmbEquator.rgb, uAmbGround.rgb, -n.y);
    float smoothness = vParams.w;
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, smoothness)) * smoothness * 0.45;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
    vec3 base = vColor.rgb;
    vec3 color = base * (ambient + uLightColor.rgb * diffuse * shadow) + uLightColor.rgb * spec * shadow +
                 rim * uAmbSky.rgb + vEmission.rgb;
    float width = vParams.y;
    if (width > 0.0) {
        float centre = mix(-width, 1.0 + width, vParams.x);
        float band = 1.0 - smoothstep(width * 0.35, width, abs(vShine - centre));
        color += vec3(0.75) * band;
    }
    // Soft shoulder instead of a hard clip keeps bright colours from flattening out.
    vec3 shoulder = 1.0 - 0.2 * exp(-(color - 0.8) / 0.2);
    color = mix(color, shoulder, step(vec3(0.8), color));
    fragColor = vec4(color, vColor.a);
}
)";

// Needs nothing but vColor, so it can be paired with kMeshVertex, whose other outputs then go
// unread. No lighting or shadow map is involved.
inline constexpr const char* kFlatFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Makes one triangle from gl_VertexID alone, with no vertex attributes: ids 0, 1 and 2 give
// (-1,-1), (3,-1) and (-1,3), which covers the whole screen without a diagonal seam. Setting z
// equal to w puts it at depth 1, the far plane. If depth testing is on, the comparison must accept
// equal values, or the sky fails against a depth buffer cleared to 1.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Takes the pixel back to a world point on the far plane, where the division by w is needed to
// undo the perspective, and subtracts the camera position to get the view direction. Its height t
// picks the gradient, and exponents below 1 make the colour change fastest near the horizon: t =
// 0.1 is already about half way to the top colour. The sign test keeps the base of pow from being
// negative, which GLSL leaves undefined.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos.xyz);
    float t = dir.y;
    vec3 c = t >= 0.0 ? mix(uSkyHorizon.rgb, uSkyTop.rgb, pow(t, 0.3))
                      : mix(uSkyHorizon.rgb, uSkyBottom.rgb, pow(-t, 0.45));
    fragColor = vec4(c, 1.0);
}
)";

// Builds a quad from gl_VertexID: ids 0 to 3 give (-1,-1), (1,-1), (-1,1) and (1,1), the order of
// a triangle strip. The attributes describe one particle, so they must advance per instance, not
// per vertex. Corners are added after the view transform, which keeps the quad facing the camera
// however it turns. iPosSize.w is the full width, hence the half: size 2 reaches 1 unit to each
// side.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 iPosSize;
layout(location = 1) in vec4 iColor;
layout(location = 2) in float iSoft;
out vec4 vColor;
out vec2 vCorner;
out float vSoft;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec4 vp = uView * vec4(iPosSize.xyz, 1.0);
    vp.xy += corner * iPosSize.w * 0.5;
    vColor = iColor;
    vCorner = corner;
    vSoft = iSoft;
    gl_Position = uProj * vp;
}
)";

// The distance r is 1 at the middle of an edge and about 1.41 at a corner. A soft particle is
// opaque up to 0.35, half faded at 0.675 and gone from 1 on, so its corners are discarded; a hard
// one fills the square. The colour is not multiplied by alpha here, which the blend factors have
// to allow for.
inline constexpr const char* kParticleFragment = R"(
precision mediump float;
in vec4 vColor;
in vec2 vCorner;
in float vSoft;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vSoft > 0.5 ? 1.0 - smoothstep(0.35, 1.0, r) : 1.0;
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Maps pixels to clip space with y upwards: on an 800 by 600 screen (400,150) becomes (0,-0.5).
// Size, shape and fill are flat, taken from one vertex per triangle, so all four vertices of a
// quad must carry the same values. kUiFragment turns aLocal and aSize into pixels from the centre,
// so aLocal must run from 0 to 1. On a 100 by 40 box the right edge gives p.x = 50 and distance 0,
// hence alpha 0.5. A horizontal fill of 0.25 likewise has its half-covered edge 25 pixels in.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec2 aFill;
out vec2 vLocal;
out vec2 vUv;
flat out vec2 vSize;
out vec4 vColor;
flat out vec4 vShape;
flat out vec2 vFill;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vSize = aSize;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPos / uScreen.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels, so their edges stay one pixel soft at any size.
inline constexpr const char* kUiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
flat in vec2 vSize;
in vec4 vColor;
flat in vec4 vShape;
flat in vec2 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;

const float PI = 3.14159265;

float Box(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float t = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * t) - r;
}
float Star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
// Shapes below work in units where the quad spans -1..1 on its shorter side.
float Arrow(vec2 q) {
    float head = max(max(dot(q - vec2(0.0, 1.0), normalize(vec2(1.0, 0.62))),
                         dot(q - vec2(0.0, 1.0), normalize(vec2(-1.0, 0.62)))), -0.05 - q.y);
    float shaft = Box(q - vec2(0.0, -0.45), vec2(0.36, 0.55), 0.08);
    return min(head, shaft);
}
// Units as above on a quad twice as tall as wide: x in -1..1, y in -2..2. The arrow's tip
// stops at the ring round (0, 1).
float Pointer(vec2 q) {
    float ring = abs(length(q - vec2(0.0, 1.0)) - 0.82) - 0.13;
    return min(ring, Arrow(q - vec2(0.0, -1.0)));
}
float Hand(vec2 q) {
    float palm = Box(q - vec2(0.12, -0.42), vec2(0.5, 0.42), 0.26);
    float finger = Segment(q, vec2(-0.2, -0.2), vec2(-0.2, 0.78), 0.17);
    float thumb = Segment(q, vec2(0.42, -0.3), vec2(0.78, 0.08), 0.15);
    float knuckles = min(Segment(q, vec2(0.12, -0.05), vec2(0.12, 0.08), 0.16),
                         Segment(q, vec2(0.42, -0.1), vec2(0.42, 0.0), 0.15));
    float cuff = Box(q - vec2(0.12, -0.93), vec2(0.42, 0.1), 0.04);
    return min(min(min(palm, finger), min(thumb, knuckles)), cuff);
}

float FillMask(vec2 p) {
    int method = int(vShape.z + 0.5);
    float amount = vShape.w;
    int origin = int(vFill.x + 0.5);
    if (method == 0 || amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    if (method == 1) {
        float x = origin == 1 ? (1.0 - vLocal.x) : vLocal.x;
        return clamp((amount - x) * vSize.x + 0.5, 0.0, 1.0);
    }
    if (method == 2) {
        float y = origin == 1 ? (1.0 - vLocal.y) : vLocal.y;
        return clamp((amount - y) * vSize.y + 0.5, 0.0, 1.0);
    }
    vec2 o = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    float ccw = atan(o.x * p.y - o.y * p.x, dot(o, p));
    float a = vFill.y > 0.5 ? -ccw : ccw;
    if (a < 0.0) a += 2.0 * PI;
    return clamp((amount * 2.0 * PI - a) * length(p) + 0.5, 0.0, 1.0);
}

void main() {
    int shape = int(vShape.x + 0.5);
    vec2 p = (vLocal - 0.5) * vSize;
    vec2 h = vSize * 0.5;
    float r = min(h.x, h.y);
    float d = 0.0;
    vec4 color = vColor;
    if (shape == 0) d = Box(p, h, 0.0);
    else if (shape == 1) d = Box(p, h, clamp(vShape.y, 0.0, r));
    else if (shape == 2) d = length(p) - r;
    else if (shape == 3) {
        float t = clamp(vShape.y, 0.0, 1.0) * r;
        d = abs(length(p) - (r - t * 0.5)) - t * 0.5;
    } else if (shape == 4) d = Star(p, r * 0.98, 0.45);
    else if (shape == 5) d = Arrow(p / r) * r;
    else if (shape == 6) {
        d = Hand(p / r) * r;
        color.rgb *= mix(0.55, 1.0, clamp(-d - 1.5, 0.0, 1.0));
    } else if (shape == 7) {
        d = length(p) - r;
        float len = length(p);
        float groove = abs(len - r * 0.74) - r * 0.05;
        float shade = mix(0.78, 1.0, clamp(groove, 0.0, 1.0)) * mix(0.85, 1.0, clamp(r - 1.5 - len - r * 0.1, 0.0, 1.0));
        shade += 0.18 * clamp(1.0 - length(p / r - vec2(-0.35, 0.35)) * 2.2, 0.0, 1.0);
        color.rgb = min(color.rgb * shade, vec3(1.0));
    } else if (shape == 8) {
        color *= texture(uTexture, vUv);
        d = -1.0;
    } else if (shape == 9) {
        color.a *= texture(uTexture, vUv).r;
        d = -1.0;
    } else if (shape == 10) d = Pointer(p / r) * r;
    float alpha = clamp(0.5 - d, 0.0, 1.0) * FillMask(p);
    color.a *= alpha;
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

}  // namespace engine::shaders
