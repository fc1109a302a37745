/*
 * Simulates and draws two world-space effects, both of which submit quads to the frame's world
 * list. Play resets the emission clock and fires the burst; each update then ages, moves and
 * removes particles before adding those the rate has earned, and Draw works out size and colour
 * from age. A trail keeps timestamped points instead: LateUpdate drops the expired ones and
 * appends the object's position after enough travel, and Draw joins them into a strip of quads.
 * Neither Draw changes the stored state, so drawing again at the same moment gives the same
 * picture.
 */
#include "engine/render/particle_emitter.h"

#include "engine/scene/runtime.h"

namespace eng {

namespace {
const bool registered = RegisterClasses<ParticleEmitter, TrailRenderer>();

// The one size serves as width and height, so a sprite that is not square is stretched to a
// square. An empty sprite gives a null texture and leaves the quad's default sheet.
Quad SpriteQuad(const Sprite& sprite, Vec2 centre, float size, Color color) {
    Quad quad;
    quad.SetRect({centre.x - size * 0.5f, centre.y - size * 0.5f, size, size});
    quad.SetColor(color);
    quad.texture = sprite ? sprite.GetTexture() : nullptr;
    if (sprite) quad.values.sheet = sprite.TextureRect();
    return quad;
}
}  // namespace

void ParticleEmitter::Describe(Schema<ParticleEmitter>& schema) {
    schema.Field("sprite", &ParticleEmitter::sprite)
        .Field("material", &ParticleEmitter::material)
        .Field("rate", &ParticleEmitter::rate)
        .Field("burst", &ParticleEmitter::burst)
        .Field("duration", &ParticleEmitter::duration)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("speed", &ParticleEmitter::speed)
        .Field("angle", &ParticleEmitter::angle)
        .Field("spread", &ParticleEmitter::spread)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("startSize", &ParticleEmitter::startSize)
        .Field("endSize", &ParticleEmitter::endSize)
        .Field("startColor", &ParticleEmitter::startColor)
        .Field("endColor", &ParticleEmitter::endColor)
        .Field("maxParticles", &ParticleEmitter::maxParticles)
        .Field("playOnAwake", &ParticleEmitter::playOnAwake)
        .Field("sortingLayer", &ParticleEmitter::sortingLayer)
        .Field("order", &ParticleEmitter::order);
}

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

// Playing again restarts the clock but keeps the particles in flight, so the new burst shares
// maxParticles with them.
void ParticleEmitter::Play() {
    playing_ = true;
    playTime_ = 0;
    owed_ = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() { playing_ = false; }

// The starting seed is not zero, and it must stay so: xorshift maps zero to itself and every later
// number would be zero.
float ParticleEmitter::Random01() {
    // xorshift: particles are decoration and keep the game's generator untouched.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays below 1:
    // at most 16777215 / 16777216.
    return (seed_ >> 8) / 16777216.0f;
}

void ParticleEmitter::Emit(int count) {
    Vec2 at = Object().Position2D();
    // Particles beyond maxParticles are dropped, not saved for later; a zero or negative count
    // emits nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // With angle 90 and spread 360 the direction runs from -90 up to 270 degrees, centred on
        // 90.
        float direction = angle + (Random01() - 0.5f) * spread;
        // Speed varies between 60% and 100% of the field: a speed of 2 gives 1.2 to 2. The
        // lifetime is copied in, so a later change to the field affects new particles alone.
        particles_.push_back({at, FromAngle(direction) * speed * (0.6f + 0.4f * Random01()), 0, lifetime});
    }
}

void ParticleEmitter::Simulate(float seconds) {
    for (Particle& particle : particles_) {
        particle.age += seconds;
        // Velocity changes before position, so the move below already includes this step's
        // gravity.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Expired particles go before Emit runs, which frees their places under maxParticles in the
    // same step. New ones start at age 0 and first move in the next step.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    // A stopped emitter still gets this far, so particles in flight finish their lives.
    if (!playing_) return;
    playTime_ += seconds;
    owed_ += rate * seconds;
    // Whole particles are emitted and the fraction is carried over. At rate 10 and steps of 0.016
    // s each step earns 0.16; the seventh reaches 1.12, emits one and keeps 0.12. Without the
    // carry such a rate would emit nothing.
    int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due);
    if (duration > 0 && playTime_ >= duration) playing_ = false;
}

void ParticleEmitter::Update() { Simulate(Runtime::DeltaTime()); }

void ParticleEmitter::Draw(DrawFrame& frame) {
    const Material* drawn = &Material::Find(material);
    SortKey key{SortingLayers::Index(sortingLayer), order};
    for (const Particle& particle : particles_) {
        // A zero lifetime would divide by zero, so such a particle is drawn with its end size and
        // colour.
        float t = particle.life > 0 ? particle.age / particle.life : 1;
        Quad quad = SpriteQuad(sprite, particle.position, Lerp(startSize, endSize, t), Lerp(startColor, endColor, t));
        quad.material = drawn;
        frame.world.Submit(quad, key);
    }
}

void TrailRenderer::Describe(Schema<TrailRenderer>& schema) {
    schema.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minDistance", &TrailRenderer::minDistance)
        .Field("sprite", &TrailRenderer::sprite)
        .Field("material", &TrailRenderer::material)
        .Field("sortingLayer", &TrailRenderer::sortingLayer)
        .Field("order", &TrailRenderer::order);
}

void TrailRenderer::LateUpdate() {
    double now = Runtime::Now();
    std::erase_if(points_, [&](const Point& point) { return now - point.born > time; });
    Vec2 at = Object().Position2D();
    // The empty test must come first, since back() needs a point. It also seeds a new trail after
    // a clear or once the old points have expired.
    if (points_.empty() || Distance(points_.back().position, at) >= minDistance) points_.push_back({at, now});
}

void TrailRenderer::Draw(DrawFrame& frame) {
    if (points_.empty()) return;
    double now = Runtime::Now();
    // The line is a copy so that the moving head added below is not stored; it joins the ribbon to
    // the object between dropped points.
    std::vector<Point> line = points_;
    Vec2 head = Object().Position2D();
    // A head on top of the last point would add a segment with no length and so no direction.
    if (Distance(line.back().position, head) > 1e-4f) line.push_back({head, now});
    if (line.size() < 2) return;
    const Material* drawn = &Material::Find(material);
    SortKey key{SortingLayers::Index(sortingLayer), order};
    auto ageOf = [&](const Point& point) {
        return time > 0 ? Clamp01(static_cast<float>((now - point.born) / time)) : 1;
    };
    auto sideOf = [&](std::size_t i) {
        // The direction is taken across both neighbours, or from the point itself at either end.
        // Adjoining segments get the same side offset at their shared point, so they meet without
        // a gap.
        Vec2 along = Normalized(line[std::min(i + 1, line.size() - 1)].position - line[i > 0 ? i - 1 : 0].position);
        float width = Lerp(startWidth, endWidth, ageOf(line[i]));
        return Vec2{-along.y, along.x} * (width * 0.5f);
    };
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Vec2 a = line[i].position, b = line[i + 1].position;
        Vec2 sa = sideOf(i), sb = sideOf(i + 1);
        Quad quad;
        // Corners and colours run in the same order, a, b, b, a, so each end of the segment has
        // the width and colour of its own age.
        quad.corners = {a - sa, b - sb, b + sb, a + sa};
        Color ca = Lerp(startColor, endColor, ageOf(line[i])), cb = Lerp(startColor, endColor, ageOf(line[i + 1]));
        quad.colors = {ca, cb, cb, ca};
        quad.origin = a;
        quad.material = drawn;
        quad.texture = sprite ? sprite.GetTexture() : nullptr;
        if (sprite) quad.values.sheet = sprite.TextureRect();
        frame.world.Submit(quad, key);
    }
}

}  // namespace eng
