#include "engine/render/SceneRenderer.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthMap.h"
#include "engine/render/Light.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlinePass.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// The lit pass's look. Exposure scales linear light before the filmic curve [Limit: > 0];
// the ambient's share from above and from below; how much more a lamp near the
// camera counts than the sun when picking the light that casts shadows.
constexpr float EXPOSURE = 1.1f;
constexpr float AMBIENT_FROM_ABOVE = 1.15f;
constexpr float AMBIENT_FROM_BELOW = 0.6f;
constexpr float LAMP_PRESENCE = 1.5f;
constexpr float KEEP_KEY_LIGHT = 1.3f;  // the last key light counts this much more [Limit: >= 1]

constexpr const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the object's pose and its material's colours.
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aUvTransform;
layout(location = 12) in vec4 aColor;
layout(location = 13) in vec3 aEmission;
layout(location = 14) in float aTextureTile;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vec2 uv = aUv;
  if (aTextureTile > 0.0) {
    // Box mapping: each face takes the two axes it spans, in metres of the scaled
    // object, so a long wall repeats its pattern instead of stretching it.
    vec3 size = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
    vec3 p = aPosition * size;
    vec3 facing = abs(aNormal);
    uv = facing.y >= facing.x && facing.y >= facing.z ? p.xz : (facing.x >= facing.z ? p.zy : p.xy);
    uv /= aTextureTile;
  }
  vUv = uv * aUvTransform.zw + aUvTransform.xy;
  vColor = aColor;
  vEmission = aEmission;
  gl_Position = uViewProjection * world;
}
)";

// Colours are written as they show; light adds up in linear terms, and the sum is
// brought back to the screen's range by a filmic curve, so a wall beside a lamp
// rolls off towards white instead of clipping to it. Emission and fog apply after
// the curve: a glow shows its own colour, and the far distance meets the sky.
constexpr const char* LIT_FRAGMENT = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uExposure;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightColor[8];
uniform vec3 uCameraPosition;
uniform int uFogEnabled;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uShadowLight;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowViewProjection;
uniform vec4 uShadowTexel;  // 1 / map size, metres a texel (at 1 m from a lamp), taps a side, 1 for a lamp
uniform int uOcclusion;
uniform highp sampler2D uViewDepth;
uniform mat4 uView;
uniform vec4 uViewport;     // the camera's rectangle on the target: x, y, 1 / width, 1 / height
uniform vec4 uProjection;   // the projection's x and y scale; depth = z + w / view z, as the depth buffer holds it
out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }
vec3 ToneMap(vec3 c) { return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0); }

// How much of the key light reaches this point: 0 in full shadow. Several filtered
// taps soften the edge; the point is lifted off its face by about a texel first.
float KeyLightReach(vec3 n, float distanceToLight) {
  float texel = uShadowTexel.y * (uShadowTexel.w > 0.5 ? distanceToLight : 1.0);
  vec4 clip = uShadowViewProjection * vec4(vWorldPosition + n * (texel * 1.5), 1.0);
  if (clip.w <= 0.0) return 1.0;
  vec3 c = clip.xyz / clip.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  int taps = int(uShadowTexel.z);
  float spread = uShadowTexel.x * 2.0;
  float sum = 0.0;
  for (int y = 0; y < 3; ++y) {
    if (y >= taps) break;
    for (int x = 0; x < 3; ++x) {
      if (x >= taps) break;
      vec2 offset = (vec2(float(x), float(y)) - 0.5 * float(taps - 1)) * spread;
      sum += texture(uShadowMap, vec3(c.xy + offset, c.z));
    }
  }
  return sum / float(taps * taps);
}

// The share of open sky this point sees: the view's depth round it, read at a few
// points of a small disc, tells how much stands above its face within reach.
const int OCCLUSION_SAMPLES = 8;
const float OCCLUSION_OF_DIRECT = 0.5;  // contacts darken direct light too, if less
const float OCCLUSION_REACH = 0.5;  // metres
const float OCCLUSION_STRENGTH = 3.0;
const float OCCLUSION_OWN_DEPTH = 0.03;  // metres a metre away
const vec2 OCCLUSION_DISC[8] = vec2[8](vec2(0.36, 0.0), vec2(0.0, 0.52), vec2(-0.64, 0.0), vec2(0.0, -0.74),
                                       vec2(0.6, 0.6), vec2(-0.62, 0.62), vec2(-0.66, -0.66), vec2(0.7, -0.7));
float Openness(vec3 n) {
  vec3 here = (uView * vec4(vWorldPosition, 1.0)).xyz;
  vec3 facing = mat3(uView) * n;
  vec2 screen = (gl_FragCoord.xy - uViewport.xy) * uViewport.zw;
  vec2 reach = uProjection.xy * (OCCLUSION_REACH * 0.5 / max(here.z, 0.05));
  // Turned per pixel, so the few samples leave no pattern of their own.
  float turn = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2832;
  mat2 spin = mat2(cos(turn), sin(turn), -sin(turn), cos(turn));
  float hidden = 0.0;
  for (int i = 0; i < OCCLUSION_SAMPLES; ++i) {
    vec2 at = screen + spin * OCCLUSION_DISC[i] * reach;
    float depth = texture(uViewDepth, at).r * 2.0 - 1.0;
    float z = uProjection.w / (depth - uProjection.z);
    vec3 there = vec3((at * 2.0 - 1.0) * z / uProjection.xy, z);
    vec3 toward = there - here;
    float apart = dot(toward, toward);
    float near = clamp(1.0 - apart / (OCCLUSION_REACH * OCCLUSION_REACH * 4.0), 0.0, 1.0);
    // Points on this very face, within the depth's own precision, hide nothing.
    float own = OCCLUSION_OWN_DEPTH * here.z;
    hidden += apart > own * own ? max(dot(facing, toward) / sqrt(apart) - 0.15, 0.0) * near : 0.0;
  }
  return clamp(1.0 - hidden * OCCLUSION_STRENGTH / float(OCCLUSION_SAMPLES), 0.0, 1.0);
}

void main() {
  vec4 base = vColor;
  if (uUseTexture != 0) base *= texture(uTexture, vUv);
  vec3 albedo = ToLinear(base.rgb);
  vec3 n = normalize(vNormal);
  float open = uOcclusion != 0 ? Openness(n) : 1.0;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * open;
  vec3 light = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight;
    float distance = 1.0;
    float attenuation = 1.0;
    if (uLightPosition[i].w == 0.0) {
      toLight = -uLightPosition[i].xyz;
    } else {
      vec3 offset = uLightPosition[i].xyz - vWorldPosition;
      distance = length(offset);
      toLight = offset / max(distance, 0.0001);
      float range = max(uLightColor[i].a, 0.0001);
      float falloff = clamp(1.0 - (distance * distance) / (range * range), 0.0, 1.0);
      attenuation = falloff * falloff;
    }
    float facing = max(dot(n, toLight), 0.0) * attenuation;
    if (i == uShadowLight && facing > 0.0) facing *= KeyLightReach(n, distance);
    light += uLightColor[i].rgb * facing;
  }
  light = ambient + light * mix(1.0, open, OCCLUSION_OF_DIRECT);
  vec3 color = ToDisplay(ToneMap(albedo * light * uExposure)) + vEmission;
  if (uFogEnabled != 0) {
    float distance = length(vWorldPosition - uCameraPosition);
    float amount = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    color = mix(color, uFogColor, amount);
  }
  fragColor = vec4(color, base.a);
}
)";

// Positions arrive in world space, so there is no model matrix. Location 1 is left out to keep 0
// and 2 the same as in the lit program, with colour at 3.
constexpr const char* UNLIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Without a texture, uSoft turns each square into a round dot that fades at its rim.
constexpr const char* UNLIT_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uUseTexture;
uniform int uSoft;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  if (uUseTexture != 0) {
    color *= texture(uTexture, vUv);
  } else if (uSoft != 0) {
    float rim = length(vUv - vec2(0.5)) * 2.0;
    color.a *= clamp(1.0 - rim, 0.0, 1.0) * 1.5;
  }
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

// One triangle that covers the screen; the view direction comes from the camera's axes.
constexpr const char* SKY_VERTEX = R"(
out vec2 vNdc;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The height of the normalised view direction picks the colour. The square root makes the blend
// leave the horizon quickly: a height of 0.25 is already halfway to the top colour.
constexpr const char* SKY_FRAGMENT = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExposure;
out vec4 fragColor;
void main() {
  vec3 direction = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  float height = direction.y;
  vec3 color = height >= 0.0 ? mix(uHorizon, uTop, sqrt(height)) : mix(uHorizon, uGround, sqrt(-height));
  fragColor = vec4(color * uExposure, 1.0);
}
)";

// Uploaded byte for byte, 36 bytes a vertex. A change of layout must be matched by the attribute
// pointers of the dynamic vertex array in InitializeGraphics.
struct UnlitVertex {
  float position[3];
  float uv[2];
  float color[4];
};

// One mesh drawn: what the lit shader reads per instance (locations 4 to 13).
struct MeshInstance {
  float model[16];  // column by column
  float normal[9];  // the inverse transpose of rotation x scale, column by column
  float uvTransform[4];
  float color[4];
  float emission[3];
  float textureTile;  // metres a repeat of a box-mapped texture; 0 keeps the mesh's own coordinates
};

// Plain GL names without a destructor; ShutdownGraphics deletes them.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

// Uniform locations, looked up once per program.
struct LitProgram {
  GLuint id = 0;
  GLint viewProjection, useTexture, texture, ambientSky, ambientGround, exposure, lightCount, lightPosition, lightColor,
      cameraPosition, fogEnabled, fogColor, fogRange, shadowLight, shadowMap, shadowViewProjection, shadowTexel,
      occlusion, viewDepth, view, viewport, projection;
};
struct UnlitProgram {
  GLuint id = 0;
  GLint viewProjection, useTexture, soft, texture;
};
struct SkyProgram {
  GLuint id = 0;
  GLint forward, right, up, top, horizon, ground, exposure;
};

// One light as the lit shader takes it.
struct ShaderLight {
  // xyz is a world position when w is 1, or the direction the light shines in when w is 0.
  float position[4];
  float color[4];
};

// The scene's lighting and fog as one camera sees it.
struct FrameLighting {
  std::vector<ShaderLight> lights;    // in linear terms
  Vector3 ambientSky, ambientGround;  // linear light from above and from below
  Light* key = nullptr;               // the light whose shadow is drawn
  int keyIndex = -1;                  // its place in `lights`
  bool fog = false;
  Color fogColor;
  float fogStart = 0, fogEnd = 1;
};

// An opaque mesh of this frame, and the batches of those sharing mesh and texture.
struct OpaqueDraw {
  int mesh;
  GLuint texture;
  bool glows;      // casts no shadow
  float distance;  // from the camera
  const MeshRenderer* renderer;
};
struct OpaqueBatch {
  std::size_t first, count;
};

void AddInstance(std::vector<MeshInstance>& out, const MeshRenderer& renderer) {
  const Transform& t = renderer.GetTransform();
  const Vector3 s = t.LossyScale();
  const Quaternion rotation = t.Rotation();
  MeshInstance& instance = out.emplace_back();
  const Matrix4 model = Matrix4::TRS(t.Position(), rotation, s);
  std::copy_n(model.m, 16, instance.model);
  auto inverse = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
  const Matrix4 normal = Matrix4::TRS({}, rotation, {inverse(s.x), inverse(s.y), inverse(s.z)});
  for (int column = 0; column < 3; ++column) std::copy_n(normal.m + column * 4, 3, instance.normal + column * 3);
  const Material& m = renderer.Material();
  const float uv[4] = {m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y};
  std::copy_n(uv, 4, instance.uvTransform);
  const float color[4] = {m.color.r, m.color.g, m.color.b, m.color.a};
  std::copy_n(color, 4, instance.color);
  const Color e = m.emissionEnabled ? m.emissionColor : Color{0, 0, 0, 0};
  const float emission[3] = {e.r, e.g, e.b};
  std::copy_n(emission, 3, instance.emission);
  instance.textureTile = std::max(m.textureTile, 0.0f);
}

// Points attributes 4 to 13 of the bound vertex array at the instance buffer, one step an instance.
void PointAtInstances(GLuint instanceVbo) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const GLsizei stride = sizeof(MeshInstance);
  auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
  };
  for (GLuint column = 0; column < 4; ++column)
    attribute(4 + column, 4, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
  for (GLuint column = 0; column < 3; ++column)
    attribute(8 + column, 3, offsetof(MeshInstance, normal) + column * 3 * sizeof(float));
  attribute(11, 4, offsetof(MeshInstance, uvTransform));
  attribute(12, 4, offsetof(MeshInstance, color));
  attribute(13, 3, offsetof(MeshInstance, emission));
  attribute(14, 1, offsetof(MeshInstance, textureTile));
}

// Whether the sphere round an instance touches the view of `viewProjection`: the
// view's six planes come from the matrix's rows. Casters wholly outside a light's
// view are left out of its shadow map.
bool InView(const Matrix4& viewProjection, const MeshInstance& instance, Vector3 halfExtent) {
  const float* m = instance.model;
  const Vector3 centre{m[12], m[13], m[14]};
  const Vector3 scale{Vector3{m[0], m[1], m[2]}.Length(), Vector3{m[4], m[5], m[6]}.Length(),
                      Vector3{m[8], m[9], m[10]}.Length()};
  const float radius = Vector3::Scale(halfExtent, scale).Length();
  for (int row = 0; row < 3; ++row)
    for (const float side : {1.0f, -1.0f}) {
      const Vector3 normal{viewProjection.At(3, 0) + side * viewProjection.At(row, 0),
                           viewProjection.At(3, 1) + side * viewProjection.At(row, 1),
                           viewProjection.At(3, 2) + side * viewProjection.At(row, 2)};
      const float offset = viewProjection.At(3, 3) + side * viewProjection.At(row, 3);
      if (Vector3::Dot(normal, centre) + offset < -radius * normal.Length()) return false;
    }
  return true;
}

// A 1 x 1 depth texture at the far plane; `compared` makes it one a shadow sampler reads.
GLuint FarDepthTexture(bool compared) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  const std::uint32_t far = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (compared) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  return id;
}

// Takes relative paths with forward slashes. Two dots are refused wherever they stand, so a file
// named "a..b" is turned down as well.
bool SafeTexturePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  return path.find("..") == std::string::npos;
}

}  // namespace

struct SceneRenderer::Gl {
  LitProgram lit;
  UnlitProgram unlit;
  SkyProgram sky;
  OutlinePass outlines;
  std::array<GpuMesh, 6> meshes;
  GLuint instanceVbo = 0;  // every mesh's instance attributes read from it
  std::vector<MeshInstance> instances;
  std::vector<OpaqueDraw> opaque;
  std::vector<MeshInstance> opaqueInstances;  // one for each of `opaque`, in its order
  std::vector<OpaqueBatch> batches;
  ShadowPass shadows;
  Ref<Light> keyLight;                            // the perspective view's last key light
  std::vector<MeshInstance> casters;              // the key light's view of a batch
  std::array<Vector3, 6> halfExtents;             // each primitive's, from its centre
  DepthMap viewDepth{DepthMap::Sampling::Plain};  // what the ambient occlusion reads
  int textureSkip = 0;                            // mip levels the loaded textures leave out
  std::vector<std::pair<GLuint, int>> mipLevels;  // each loaded texture and how many levels it has
  GLuint dynamicVao = 0, dynamicVbo = 0;
  GLuint emptyVao = 0;
  GLuint whiteTexture = 0;
  // Bound where no shadow map or view depth is drawn, so that the lit shader's depth
  // samplers always read a complete texture of their kind (WebGL checks that on each draw).
  GLuint noShadowTexture = 0, noDepthTexture = 0;
  std::map<std::string, GLuint, std::less<>> textures;  // 0 for files that failed, so each fails once
  std::vector<UnlitVertex> dynamicVertices;
  std::vector<Ref<Camera>> refusedCameras;  // told about once, skipped every frame
  SceneDrawList drawList;                   // the camera being drawn
  // Below render scale 1 the 3D pass draws here, then is stretched onto the screen.
  GLuint scaledFbo = 0, scaledColor = 0, scaledDepth = 0;
  int scaledWidth = 0, scaledHeight = 0;
  bool scaledRefused = false;  // the driver refused the target once: full size from then on

  // Binds the scaled target, made or resized to `width` x `height` first.
  bool BindScaledTarget(int width, int height) {
    if (scaledRefused) return false;
    if (!scaledFbo) {
      glGenFramebuffers(1, &scaledFbo);
      glGenRenderbuffers(1, &scaledColor);
      glGenRenderbuffers(1, &scaledDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
    if (width != scaledWidth || height != scaledHeight) {
      glBindRenderbuffer(GL_RENDERBUFFER, scaledColor);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
      glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColor);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scaledDepth);
      scaledWidth = width;
      scaledHeight = height;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("The driver refused a ", width, " x ", height, " target for the render scale: drawing at full size");
      scaledRefused = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    return true;
  }

  std::filesystem::path contentRoot;

  // The camera's opaque meshes of the draw list, sorted into batches of one mesh,
  // texture and glow, each batch's instances side by side.
  void GatherOpaque(Vector3 eye) {
    opaque.clear();
    for (const MeshRenderer* renderer : drawList.Opaque()) {
      const Material& m = renderer->Material();
      const bool glows = m.emissionEnabled && m.emissionColor.r + m.emissionColor.g + m.emissionColor.b > 0;
      opaque.push_back({static_cast<int>(renderer->mesh), Texture(m.texture, *renderer, "texture"), glows,
                        Vector3::Distance(renderer->GetTransform().Position(), eye), renderer});
    }
    std::sort(opaque.begin(), opaque.end(), [](const OpaqueDraw& a, const OpaqueDraw& b) {
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.texture != b.texture) return a.texture < b.texture;
      if (a.glows != b.glows) return b.glows;
      return a.distance < b.distance;
    });
    batches.clear();
    opaqueInstances.clear();
    for (std::size_t i = 0; i < opaque.size(); ++i) {
      AddInstance(opaqueInstances, *opaque[i].renderer);
      const OpaqueDraw& d = opaque[i];
      const bool joins =
          i > 0 && d.mesh == opaque[i - 1].mesh && d.texture == opaque[i - 1].texture && d.glows == opaque[i - 1].glows;
      if (joins)
        ++batches.back().count;
      else
        batches.push_back({i, 1});
    }
    std::sort(batches.begin(), batches.end(), [&](const OpaqueBatch& a, const OpaqueBatch& b) {
      return opaque[a.first].distance < opaque[b.first].distance;
    });
  }

  // Lower detail leaves out the largest mip levels of every texture loaded so far and later.
  void ApplyTextureDetail(int skippedLevels) {
    if (skippedLevels == textureSkip) return;
    textureSkip = skippedLevels;
    for (const auto& [id, levels] : mipLevels) SkipLevels(id, levels);
  }
  // The smallest level always stays, so a tiny texture is never left without any.
  void SkipLevels(GLuint id, int levels) {
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(textureSkip, levels - 1));
  }

  GLuint Texture(const std::string& path, const Component& user, const char* field) {
    if (path.empty()) return 0;
    if (auto found = textures.find(path); found != textures.end()) return found->second;
    GLuint id = 0;
    std::string error;
    ImageData image;
    std::filesystem::path file = contentRoot / TEXTURE_FOLDER / path;
    if (!file.has_extension()) file += ".png";
    if (!SafeTexturePath(path)) {
      Log::Error(user.ClassName(), " on '", user.Name(), "': ", field, " '", path,
                 "' must be a path inside the textures folder");
    } else if (!ReadImageFile(file, image, error)) {
      Log::Error(user.ClassName(), " on '", user.Name(), "': ", field, ": ", error);
    } else {
      glGenTextures(1, &id);
      glBindTexture(GL_TEXTURE_2D, id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // Image rows come top first; GL's texture coordinates start at the bottom.
      std::vector<std::uint8_t> flipped(image.rgba.size());
      const std::size_t row = static_cast<std::size_t>(image.width) * 4;
      for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[static_cast<std::size_t>(y) * row], row,
                    &flipped[static_cast<std::size_t>(image.height - 1 - y) * row]);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      const int levels = 1 + static_cast<int>(std::floor(std::log2(std::max(image.width, image.height))));
      mipLevels.emplace_back(id, levels);
      SkipLevels(id, levels);
    }
    textures.emplace(path, id);
    return id;
  }
};

// Only keeps the folder; GL work waits for InitializeGraphics, since a context need not exist yet.
SceneRenderer::SceneRenderer(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot)) {}

// Defined here because destroying the owned Gl needs its full type. It makes no GL calls of its
// own, so call ShutdownGraphics first, while the context is still current.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::InitializeGraphics(std::string& error) {
  if (_gl) return true;
  const ShaderDialect dialect = CurrentShaderDialect();
  auto gl = std::make_unique<Gl>();
  gl->contentRoot = _contentRoot;

  gl->lit.id = CompileProgram(dialect, LIT_VERTEX, LIT_FRAGMENT, error);
  if (!gl->lit.id) return error = "lit shader: " + error, false;
  gl->unlit.id = CompileProgram(dialect, UNLIT_VERTEX, UNLIT_FRAGMENT, error);
  if (!gl->unlit.id) return error = "unlit shader: " + error, false;
  gl->sky.id = CompileProgram(dialect, SKY_VERTEX, SKY_FRAGMENT, error);
  if (!gl->sky.id) return error = "sky shader: " + error, false;
  if (!gl->outlines.Initialize(dialect, error)) return false;
  if (!gl->shadows.Initialize(dialect, error)) return false;
  if (!gl->viewDepth.Initialize(dialect, error)) return error = "view depth: " + error, false;

  auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  LitProgram& lit = gl->lit;
  lit.viewProjection = at(lit.id, "uViewProjection");
  lit.useTexture = at(lit.id, "uUseTexture");
  lit.texture = at(lit.id, "uTexture");
  lit.ambientSky = at(lit.id, "uAmbientSky");
  lit.ambientGround = at(lit.id, "uAmbientGround");
  lit.exposure = at(lit.id, "uExposure");
  lit.shadowLight = at(lit.id, "uShadowLight");
  lit.shadowMap = at(lit.id, "uShadowMap");
  lit.shadowViewProjection = at(lit.id, "uShadowViewProjection");
  lit.shadowTexel = at(lit.id, "uShadowTexel");
  lit.occlusion = at(lit.id, "uOcclusion");
  lit.viewDepth = at(lit.id, "uViewDepth");
  lit.view = at(lit.id, "uView");
  lit.viewport = at(lit.id, "uViewport");
  lit.projection = at(lit.id, "uProjection");
  lit.lightCount = at(lit.id, "uLightCount");
  lit.lightPosition = at(lit.id, "uLightPosition");
  lit.lightColor = at(lit.id, "uLightColor");
  lit.cameraPosition = at(lit.id, "uCameraPosition");
  lit.fogEnabled = at(lit.id, "uFogEnabled");
  lit.fogColor = at(lit.id, "uFogColor");
  lit.fogRange = at(lit.id, "uFogRange");
  UnlitProgram& unlit = gl->unlit;
  unlit.viewProjection = at(unlit.id, "uViewProjection");
  unlit.useTexture = at(unlit.id, "uUseTexture");
  unlit.soft = at(unlit.id, "uSoft");
  unlit.texture = at(unlit.id, "uTexture");
  SkyProgram& sky = gl->sky;
  sky.forward = at(sky.id, "uForward");
  sky.right = at(sky.id, "uRight");
  sky.up = at(sky.id, "uUp");
  sky.top = at(sky.id, "uTop");
  sky.horizon = at(sky.id, "uHorizon");
  sky.ground = at(sky.id, "uGround");
  sky.exposure = at(sky.id, "uExposure");

  glGenBuffers(1, &gl->instanceVbo);
  for (int i = 0; i < 6; ++i) {
    const Mesh& mesh = Mesh::Primitive(static_cast<MeshPrimitive>(i));
    gl->halfExtents[static_cast<std::size_t>(i)] = (mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 8);
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
      const Vector3 p = mesh.positions[v], n = mesh.normals[v];
      const Vector2 uv = mesh.uvs[v];
      interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    GpuMesh& gpu = gl->meshes[i];
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    PointAtInstances(gl->instanceVbo);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  }

  glGenVertexArrays(1, &gl->dynamicVao);
  glBindVertexArray(gl->dynamicVao);
  glGenBuffers(1, &gl->dynamicVbo);
  glBindBuffer(GL_ARRAY_BUFFER, gl->dynamicVbo);
  const GLsizei stride = sizeof(UnlitVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UnlitVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UnlitVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UnlitVertex, color)));
  glGenVertexArrays(1, &gl->emptyVao);
  glBindVertexArray(0);

  glGenTextures(1, &gl->whiteTexture);
  glBindTexture(GL_TEXTURE_2D, gl->whiteTexture);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl->noShadowTexture = FarDepthTexture(true);
  gl->noDepthTexture = FarDepthTexture(false);

  _gl = std::move(gl);
  return true;
}

void SceneRenderer::ShutdownGraphics() {
  if (!_gl) return;
  Gl& gl = *_gl;
  DeleteProgram(gl.lit.id);
  DeleteProgram(gl.unlit.id);
  DeleteProgram(gl.sky.id);
  gl.outlines.Shutdown();
  gl.shadows.Shutdown();
  gl.viewDepth.Shutdown();
  for (GpuMesh& mesh : gl.meshes) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
    glDeleteVertexArrays(1, &mesh.vao);
  }
  glDeleteBuffers(1, &gl.instanceVbo);
  glDeleteFramebuffers(1, &gl.scaledFbo);
  glDeleteRenderbuffers(1, &gl.scaledColor);
  glDeleteRenderbuffers(1, &gl.scaledDepth);
  glDeleteBuffers(1, &gl.dynamicVbo);
  glDeleteVertexArrays(1, &gl.dynamicVao);
  glDeleteVertexArrays(1, &gl.emptyVao);
  glDeleteTextures(1, &gl.whiteTexture);
  glDeleteTextures(1, &gl.noShadowTexture);
  glDeleteTextures(1, &gl.noDepthTexture);
  for (auto& [path, id] : gl.textures)
    if (id) glDeleteTextures(1, &id);
  _gl.reset();
}

namespace {

float ToLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }

// What a light gives where the camera stands, to pick the light whose shadows matter most.
float Presence(const Light& light, Vector3 eye) {
  const float strength = light.intensity * (light.color.r + light.color.g + light.color.b);
  if (light.type == LightType::Directional) return strength;
  const float range = std::max(light.range, 0.0001f);
  const float d = Vector3::Distance(light.GetTransform().Position(), eye) / range;
  const float falloff = std::clamp(1.0f - d * d, 0.0f, 1.0f);
  return strength * falloff * falloff * LAMP_PRESENCE;
}

// `previousKey` keeps the shadow while another light gives little more: walking
// between street lamps, the shadows do not jump back and forth at the half-way mark.
FrameLighting GatherLighting(World& world, const Camera& camera, int maxLights, const Light* previousKey) {
  FrameLighting frame;
  const RenderSettings* settings = RenderSettings::Current();
  const RenderSettings defaults;
  const RenderSettings& s = settings ? *settings : defaults;
  const float ambient = std::max(s.ambientIntensity, 0.0f);
  const Vector3 above{ToLinear(s.ambientColor.r) * ambient, ToLinear(s.ambientColor.g) * ambient,
                      ToLinear(s.ambientColor.b) * ambient};
  // The light from below takes a little of the ground's colour.
  const Vector3 ground{ToLinear(s.skyGroundColor.r), ToLinear(s.skyGroundColor.g), ToLinear(s.skyGroundColor.b)};
  const float groundPeak = std::max({ground.x, ground.y, ground.z, 0.0001f});
  frame.ambientSky = above * AMBIENT_FROM_ABOVE;
  frame.ambientGround =
      Vector3::Scale(above, Vector3::Lerp(Vector3::One(), ground / groundPeak, 0.5f)) * AMBIENT_FROM_BELOW;
  frame.fog = s.fog;
  frame.fogColor = s.fogColor;
  frame.fogStart = s.fogStart;
  frame.fogEnd = s.fogEnd;

  const Vector3 eye = camera.GetTransform().Position();
  std::vector<Light*> lights;
  world.ForEachLive<Light>([&](Light& light) {
    if (light.intensity > 0) lights.push_back(&light);
  });
  // Directional lights first, then the lamps nearest the camera.
  std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
    if (a->type != b->type) return a->type == LightType::Directional;
    return Vector3::Distance(a->GetTransform().Position(), eye) < Vector3::Distance(b->GetTransform().Position(), eye);
  });
  if (static_cast<int>(lights.size()) > maxLights) lights.resize(static_cast<std::size_t>(maxLights));
  float keyPresence = 0;
  for (Light* light : lights) {
    const Transform& t = light->GetTransform();
    const bool point = light->type == LightType::Point;
    const Vector3 v = point ? t.Position() : t.Forward();
    const float i = light->intensity;
    const float presence = Presence(*light, eye) * (light == previousKey ? KEEP_KEY_LIGHT : 1.0f);
    if (presence > keyPresence) {
      keyPresence = presence;
      frame.key = light;
      frame.keyIndex = static_cast<int>(frame.lights.size());
    }
    frame.lights.push_back(ShaderLight{
        {v.x, v.y, v.z, point ? 1.0f : 0.0f},
        {ToLinear(light->color.r) * i, ToLinear(light->color.g) * i, ToLinear(light->color.b) * i, light->range}});
  }
  return frame;
}

// Appends two triangles, six vertices, for one quad. Corners must run bottom left, bottom right,
// top right, top left to match the texture coordinates; the triangles share the diagonal from
// corner 0 to corner 2.
void PushQuad(std::vector<UnlitVertex>& out, const Vector3 corners[4], Color color) {
  static constexpr float UV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  static constexpr int ORDER[6] = {0, 1, 2, 0, 2, 3};
  for (int i : ORDER)
    out.push_back(UnlitVertex{
        {corners[i].x, corners[i].y, corners[i].z}, {UV[i][0], UV[i][1]}, {color.r, color.g, color.b, color.a}});
}

}  // namespace

void SceneRenderer::Draw() {
  _drawnObjects = 0;
  _drawCalls = 0;
  _triangles = 0;
  if (!_gl) return;
  World* world = World::CurrentOrNull();
  Gl& gl = *_gl;
  const int width = Screen::Width(), height = Screen::Height();
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  // The scaled target's size; the cameras' rectangles shrink with it. Its stretch
  // covers the whole screen, so the screen itself needs no clearing then.
  const float scale = _renderScale;
  const int targetWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int targetHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  const bool scaled = world && scale < MAX_RENDER_SCALE && gl.BindScaledTarget(targetWidth, targetHeight);
  const float toTarget = scaled ? scale : 1.0f;
  if (scaled) glViewport(0, 0, targetWidth, targetHeight);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!world) return;

  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind outwards in a left-handed world, which the screen shows clockwise.
  glFrontFace(GL_CW);

  for (Camera* camera : Camera::AllCameras()) {
    if (camera->nearClipPlane <= 0 || camera->farClipPlane <= camera->nearClipPlane ||
        (camera->orthographic && camera->orthographicSize <= 0)) {
      if (std::find(gl.refusedCameras.begin(), gl.refusedCameras.end(), camera) == gl.refusedCameras.end()) {
        Log::Error("Camera on '", camera->Name(),
                   "': nearClipPlane, farClipPlane or orthographicSize is out of range; it draws nothing");
        std::erase_if(gl.refusedCameras, [](const Ref<Camera>& gone) { return gone.IsEmpty(); });
        gl.refusedCameras.emplace_back(camera);
      }
      continue;
    }
    const ViewportRect pixels = camera->PixelRect();
    const GLint px = static_cast<GLint>(std::lround(pixels.x * toTarget)),
                py = static_cast<GLint>(std::lround(pixels.y * toTarget));
    const GLsizei pw = static_cast<GLsizei>(std::lround(pixels.width * toTarget)),
                  ph = static_cast<GLsizei>(std::lround(pixels.height * toTarget));
    if (pw <= 0 || ph <= 0) continue;
    glViewport(px, py, pw, ph);
    glEnable(GL_SCISSOR_TEST);
    glScissor(px, py, pw, ph);
    glDepthMask(GL_TRUE);
    const Color background = camera->backgroundColor;
    switch (camera->clearFlags) {
      case CameraClear::SolidColor:
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Skybox:
      case CameraClear::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Nothing:
        break;
    }

    const Transform& eyeTransform = camera->GetTransform();
    const Vector3 eye = eyeTransform.Position();
    const Matrix4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    const RenderSettings* settings = RenderSettings::Current();

    if (camera->clearFlags == CameraClear::Skybox) {
      const RenderSettings defaults;
      const RenderSettings& s = settings ? *settings : defaults;
      // Turning the sky is turning the view the other way.
      const Quaternion turn = Quaternion::AngleAxis(-s.skyRotation, Vector3::Up()) * eyeTransform.Rotation();
      const float tanY = camera->orthographic ? 0.0f : std::tan(camera->fieldOfView * DEG_TO_RAD * 0.5f);
      const Vector3 forward = turn * Vector3::Forward();
      const Vector3 right = turn * Vector3::Right() * (tanY * camera->Aspect());
      const Vector3 up = turn * Vector3::Up() * tanY;
      glUseProgram(gl.sky.id);
      glUniform3f(gl.sky.forward, forward.x, forward.y, forward.z);
      glUniform3f(gl.sky.right, right.x, right.y, right.z);
      glUniform3f(gl.sky.up, up.x, up.y, up.z);
      glUniform3f(gl.sky.top, s.skyTopColor.r, s.skyTopColor.g, s.skyTopColor.b);
      glUniform3f(gl.sky.horizon, s.skyHorizonColor.r, s.skyHorizonColor.g, s.skyHorizonColor.b);
      glUniform3f(gl.sky.ground, s.skyGroundColor.r, s.skyGroundColor.g, s.skyGroundColor.b);
      glUniform1f(gl.sky.exposure, std::max(s.skyExposure, 0.0f));
      glDisable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
      glBindVertexArray(gl.emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      Counted(1);
      glDepthMask(GL_TRUE);
    }

    const FrameLighting lighting = GatherLighting(*world, *camera, MAX_LIGHTS, gl.keyLight.Get());
    gl.drawList.Gather(*world, *camera);
    gl.GatherOpaque(eye);
    // Meshes sharing a primitive and a texture go in one instanced call.
    auto drawInstances = [&](int meshIndex, const MeshInstance* instances, std::size_t count) {
      glBindBuffer(GL_ARRAY_BUFFER, gl.instanceVbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)), instances, GL_STREAM_DRAW);
      const GpuMesh& mesh = gl.meshes[static_cast<std::size_t>(meshIndex)];
      glBindVertexArray(mesh.vao);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
      Counted(static_cast<std::int64_t>(mesh.indexCount / 3) * static_cast<std::int64_t>(count));
    };
    auto drawBatch = [&](const OpaqueBatch& batch) {
      drawInstances(gl.opaque[batch.first].mesh, &gl.opaqueInstances[batch.first], batch.count);
    };
    const QualityLevel quality = GraphicsQualities::Level(_quality);
    gl.ApplyTextureDetail(quality.textureSkippedLevels);

    // The key light's depth map first, from every opaque mesh but those that glow
    // (a lamp's bulb would otherwise shade everything its light reaches).
    // A flat view (the map, a console's screen) draws without: its shadows would only clutter it.
    bool shadowed = false;
    if (!camera->orthographic) gl.keyLight = lighting.key;
    if (lighting.key && !camera->orthographic && gl.shadows.Begin(*lighting.key, *camera, quality.shadowMapSize)) {
      // Depth knows no texture: one call a primitive, whatever the textures of its batches.
      const Matrix4& lightView = gl.shadows.LightViewProjection();
      for (int mesh = 0; mesh < static_cast<int>(gl.meshes.size()); ++mesh) {
        const Vector3 half = gl.halfExtents[static_cast<std::size_t>(mesh)];
        gl.casters.clear();
        for (std::size_t i = 0; i < gl.opaque.size(); ++i)
          if (gl.opaque[i].mesh == mesh && !gl.opaque[i].glows && InView(lightView, gl.opaqueInstances[i], half))
            gl.casters.push_back(gl.opaqueInstances[i]);
        if (!gl.casters.empty()) drawInstances(mesh, gl.casters.data(), gl.casters.size());
      }
      gl.shadows.End(scaled ? gl.scaledFbo : 0);
      glViewport(px, py, pw, ph);
      glEnable(GL_SCISSOR_TEST);
      shadowed = true;
    }
    // The view's depth at half its size, for the ambient occlusion: a perspective view's only.
    const Matrix4 projection = camera->ProjectionMatrix();
    bool occluded = false;
    if (quality.ambientOcclusion && !camera->orthographic &&
        gl.viewDepth.Begin(std::max(1, pw / 2), std::max(1, ph / 2), viewProjection, "ambient occlusion")) {
      for (const OpaqueBatch& batch : gl.batches) drawBatch(batch);
      gl.viewDepth.End(scaled ? gl.scaledFbo : 0);
      glViewport(px, py, pw, ph);
      glEnable(GL_SCISSOR_TEST);
      occluded = true;
    }

    glUseProgram(gl.lit.id);
    glUniformMatrix4fv(gl.lit.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(gl.lit.ambientSky, lighting.ambientSky.x, lighting.ambientSky.y, lighting.ambientSky.z);
    glUniform3f(gl.lit.ambientGround, lighting.ambientGround.x, lighting.ambientGround.y, lighting.ambientGround.z);
    glUniform1f(gl.lit.exposure, EXPOSURE);
    glUniform1i(gl.lit.lightCount, static_cast<GLint>(lighting.lights.size()));
    for (std::size_t i = 0; i < lighting.lights.size(); ++i) {
      glUniform4fv(gl.lit.lightPosition + static_cast<GLint>(i), 1, lighting.lights[i].position);
      glUniform4fv(gl.lit.lightColor + static_cast<GLint>(i), 1, lighting.lights[i].color);
    }
    glUniform3f(gl.lit.cameraPosition, eye.x, eye.y, eye.z);
    glUniform1i(gl.lit.fogEnabled, lighting.fog ? 1 : 0);
    glUniform3f(gl.lit.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    glUniform2f(gl.lit.fogRange, lighting.fogStart, lighting.fogEnd);
    glUniform1i(gl.lit.shadowLight, shadowed ? lighting.keyIndex : -1);
    glUniform1i(gl.lit.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? gl.shadows.DepthTexture() : gl.noShadowTexture);
    if (shadowed) {
      glUniformMatrix4fv(gl.lit.shadowViewProjection, 1, GL_FALSE, gl.shadows.LightViewProjection().m);
      glUniform4f(gl.lit.shadowTexel, 1.0f / static_cast<float>(gl.shadows.MapSize()), gl.shadows.TexelSize(),
                  static_cast<float>(quality.shadowTaps), gl.shadows.FromLamp() ? 1.0f : 0.0f);
    }
    glUniform1i(gl.lit.occlusion, occluded ? 1 : 0);
    glUniform1i(gl.lit.viewDepth, 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, occluded ? gl.viewDepth.Texture() : gl.noDepthTexture);
    if (occluded) {
      glUniformMatrix4fv(gl.lit.view, 1, GL_FALSE, camera->ViewMatrix().m);
      glUniform4f(gl.lit.viewport, static_cast<float>(px), static_cast<float>(py), 1.0f / static_cast<float>(pw),
                  1.0f / static_cast<float>(ph));
      glUniform4f(gl.lit.projection, projection.At(0, 0), projection.At(1, 1), projection.At(2, 2),
                  projection.At(2, 3));
    }
    glUniform1i(gl.lit.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    auto drawMesh = [&](const MeshRenderer& renderer) {
      gl.instances.clear();
      AddInstance(gl.instances, renderer);
      const GLuint texture = gl.Texture(renderer.Material().texture, renderer, "texture");
      glUniform1i(gl.lit.useTexture, texture ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, texture ? texture : gl.whiteTexture);
      drawInstances(static_cast<int>(renderer.mesh), gl.instances.data(), gl.instances.size());
    };

    // Opaque surfaces first, batched by mesh and texture: the batches nearest first
    // and each batch's meshes near to far, so hidden pixels mostly fail the depth test
    // before they are shaded. Blended ones later, farthest first.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    for (const OpaqueBatch& batch : gl.batches) {
      const GLuint texture = gl.opaque[batch.first].texture;
      glUniform1i(gl.lit.useTexture, texture ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, texture ? texture : gl.whiteTexture);
      drawBatch(batch);
      _drawnObjects += static_cast<int>(batch.count);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const Vector3 camRight = eyeTransform.Right(), camUp = eyeTransform.Up();
    auto drawUnlit = [&](GLuint texture, bool soft) {
      if (gl.dynamicVertices.empty()) return;
      glUseProgram(gl.unlit.id);
      glUniformMatrix4fv(gl.unlit.viewProjection, 1, GL_FALSE, viewProjection.m);
      glUniform1i(gl.unlit.useTexture, texture ? 1 : 0);
      glUniform1i(gl.unlit.soft, soft ? 1 : 0);
      glUniform1i(gl.unlit.texture, 0);
      glBindTexture(GL_TEXTURE_2D, texture ? texture : gl.whiteTexture);
      glBindVertexArray(gl.dynamicVao);
      glBindBuffer(GL_ARRAY_BUFFER, gl.dynamicVbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.dynamicVertices.size() * sizeof(UnlitVertex)),
                   gl.dynamicVertices.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(gl.dynamicVertices.size()));
      Counted(static_cast<std::int64_t>(gl.dynamicVertices.size() / 3));
      ++_drawnObjects;
    };
    for (const SceneDrawList::Blended& entry : gl.drawList.BlendedItems()) {
      if (const auto* renderer = dynamic_cast<const MeshRenderer*>(entry.item)) {
        glUseProgram(gl.lit.id);
        glDisable(GL_CULL_FACE);
        drawMesh(*renderer);
        ++_drawnObjects;
        glEnable(GL_CULL_FACE);
        continue;
      }
      gl.dynamicVertices.clear();
      glDisable(GL_CULL_FACE);
      if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(entry.item)) {
        const Transform& t = sprite->GetTransform();
        const Vector3 scale = t.LossyScale();
        const Vector3 right = (sprite->billboard ? camRight : t.Right()) * (sprite->size.x * scale.x * 0.5f);
        const Vector3 up = (sprite->billboard ? camUp : t.Up()) * (sprite->size.y * scale.y * 0.5f);
        const Vector3 c = t.Position();
        const Vector3 corners[4] = {c - right - up, c + right - up, c + right + up, c - right + up};
        PushQuad(gl.dynamicVertices, corners, sprite->color);
        drawUnlit(gl.Texture(sprite->texture, *sprite, "texture"), false);
      } else if (const auto* effect = dynamic_cast<const ParticleSystem*>(entry.item)) {
        for (const Particle& particle : effect->Particles()) {
          const float half = effect->SizeOf(particle) * 0.5f;
          const Vector3 right = camRight * half, up = camUp * half, c = particle.position;
          const Vector3 corners[4] = {c - right - up, c + right - up, c + right + up, c - right + up};
          PushQuad(gl.dynamicVertices, corners, effect->ColorOf(particle));
        }
        drawUnlit(gl.Texture(effect->texture, *effect, "texture"), true);
      }
      glEnable(GL_CULL_FACE);
    }
    // Outline widths are screen pixels, whatever the target's size.
    gl.outlines.Draw(*world, *camera, viewProjection, static_cast<int>(std::lround(pixels.width)),
                     static_cast<int>(std::lround(pixels.height)));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  if (scaled) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.scaledFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth, targetHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // The canvas pass that follows expects the whole screen and no leftovers.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glViewport(0, 0, width, height);
}

void SceneRenderer::SetRenderScale(float scale) {
  _renderScale = std::isnan(scale) ? MAX_RENDER_SCALE : math::Clamp(scale, MIN_RENDER_SCALE, MAX_RENDER_SCALE);
}

// Copies the bound framebuffer into `out` with the top row first, at the current screen size.
// Returns false and leaves `out` alone before graphics are ready. Call it after Draw and before
// the buffers are swapped, since a swap may leave the back buffer undefined.
bool SceneRenderer::ReadFrame(ImageData& out) const {
  if (!_gl) return false;
  out.width = Screen::Width();
  out.height = Screen::Height();
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(out.width) * out.height * 4);
  // Rows are packed without padding, which the row size of width × 4 below relies on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  out.rgba.resize(bottomUp.size());
  // GL delivers the bottom row first, so row y lands at height - 1 - y, the reverse of the flip
  // done when textures load.
  const std::size_t row = static_cast<std::size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y)
    std::copy_n(&bottomUp[static_cast<std::size_t>(y) * row], row,
                &out.rgba[static_cast<std::size_t>(out.height - 1 - y) * row]);
  // The window's alpha means nothing on screen; a picture of it is opaque.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace engine
