/*
 * Runs a bare Box2D world filled with static boxes and with circles that are static or dynamic.
 * Shapes are added first, then the world is stepped, and the summed heights of the dynamic bodies
 * give a result that depends on the simulation.
 */
#include "engine/physics2d/Box2DBaseline.h"

#include <box2d/box2d.h>

namespace engine {

struct Box2DBaseline::Scene {
  b2World world{b2Vec2(0, -9.81f)};
};

Box2DBaseline::Box2DBaseline() : _scene(std::make_unique<Scene>()) {}
// Defined here because unique_ptr needs the complete Scene to delete it.
Box2DBaseline::~Box2DBaseline() = default;

void Box2DBaseline::AddBox(Vector2 position, Vector2 size) {
  b2BodyDef def;
  def.position.Set(position.x, position.y);
  b2PolygonShape box;
  // SetAsBox takes half extents: a 2 x 1 box passes 1 and 0.5.
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  _scene->world.CreateBody(&def)->CreateFixture(&box, 0);
}

void Box2DBaseline::AddCircle(Vector2 position, float radius, bool dynamic) {
  b2BodyDef def;
  def.type = dynamic ? b2_dynamicBody : b2_staticBody;
  def.position.Set(position.x, position.y);
  def.angularDamping = 0.05f;
  b2Body* body = _scene->world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1;
  fixture.friction = 0.4f;
  body->CreateFixture(&fixture);
  if (!dynamic) return;
  b2MassData mass;
  body->GetMassData(&mass);
  // Inertia grows in proportion to mass, so it is divided by the old mass before that is
  // overwritten. With radius 0.5 the mass is about 0.785 and the inertia 0.098, which becomes
  // 0.125 at 1 kg.
  mass.I /= mass.mass;
  mass.mass = 1;
  body->SetMassData(&mass);
}

// 8 velocity and 3 position iterations; changing either alters both the cost and the result.
void Box2DBaseline::Step(float seconds) { _scene->world.Step(seconds, 8, 3); }

float Box2DBaseline::HeightSum() const {
  float sum = 0;
  for (const b2Body* body = _scene->world.GetBodyList(); body; body = body->GetNext())
    if (body->GetType() == b2_dynamicBody) sum += body->GetPosition().y;
  return sum;
}

}  // namespace engine
