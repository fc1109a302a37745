/*
 * Sends rows of planes past the owner on a game-time timer. Update starts a Patrol routine, which
 * launches one row per direction and waits between rows. Launch creates the planes of a row,
 * places each by GetStartPosition and hands it this item through Setup. AirPatrol overwrites its
 * numbers from level rows, while Blitzkrieg has no such step.
 */
#include "game/items/gadgets/air_patrol.h"

#include "engine/render/camera.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<AirPatrol>();
const auto registeredTable = RegisterClass<SOAirPatrolProgression>("SOAirPatrolProgression");
const bool registered2 = RegisterClasses<Blitzkrieg>();

template <class Launcher>
void DescribePatrol(Schema<Launcher>& schema) {
    schema.Field("airplane", &Launcher::airplane)
        .Field("globalRatio", &Launcher::globalRatio)
        .Field("localRatio", &Launcher::localRatio)
        .Field("patrolWidth", &Launcher::patrolWidth)
        .Field("planeCount", &Launcher::planeCount)
        .Field("flyCount", &Launcher::flyCount);
}
}  // namespace

template <class Base>
void PatrolOf<Base>::Update() {
    const float now = Gameplay::GameNow();
    // With a ratio of 8, OnEnable leaves lastShootTime at -8, so the first patrol starts as soon
    // as game time passes 0.
    if (!(now > lastShootTime + globalRatio)) return;
    lastShootTime = now;
    this->StartRoutine(Patrol());
}

template <class Base>
Routine PatrolOf<Base>::Patrol() {
    // Any count but 1, 2 or 3 flies all four rows.
    const PatrolDirection rows[] = {PatrolDirection::Up, PatrolDirection::Down, PatrolDirection::Right,
                                    PatrolDirection::Left};
    for (int row = 0; row < 4; ++row) {
        if (row > 0) {
            const float wait = localRatio;
            co_await Gameplay::WaitForGameTime(wait);
        }
        Launch(rows[row]);
        // Tested after the launch, so a count of 2 flies up and down and then stops. The field is
        // read again for each row, so a level change can still alter a patrol under way.
        if (flyCount == row + 1) co_return;
    }
}

template <class Base>
void PatrolOf<Base>::Launch(PatrolDirection direction) {
    if (!airplane) return;
    for (int index = 1; index <= planeCount; ++index) {
        const Vec2 start = GetStartPosition(index, direction);
        Weapons::PatrolPlane& plane = Instantiate(*airplane, nullptr);
        plane.Object().SetPosition(Vec3{start, 0});
        plane.Setup(direction, *this);
    }
}

template <class Base>
Vec2 PatrolOf<Base>::GetStartPosition(int patrolIndex, PatrolDirection direction) {
    const Vec2 at = this->Object().Position2D();
    const Camera* camera = Camera::Main();
    const float h = camera ? camera->halfHeight : Camera::DefaultHalfHeight;
    const float a = Camera::Aspect;
    const float w = patrolWidth;
    // Dividing by one more than the count leaves a gap at both edges too: a width of 8 with three
    // planes gives a spacing of 2 and offsets of -2, 0 and 2.
    patrolDistance = w / static_cast<float>(planeCount + 1);
    // With three planes the outer two start three units behind the middle one.
    tripleOffset = planeCount == 3 && (patrolIndex == 1 || patrolIndex == 3) ? 3.f : 0.f;
    const float across = -w / 2 + static_cast<float>(patrolIndex) * patrolDistance;
    switch (direction) {
        // A row starts on the side opposite to its flight, two camera half-heights from the owner,
        // so that it passes over the owner's position.
        case PatrolDirection::Up:
            return {at.x + across, at.y - 2 * h - tripleOffset};
        case PatrolDirection::Down:
            return {at.x + across, at.y + 2 * h + tripleOffset};
        case PatrolDirection::Right:
            // Sideways rows multiply by the aspect ratio to turn the half-height into a
            // half-width.
            return {at.x - 2 * h * a - tripleOffset, at.y + across};
        case PatrolDirection::Left:
            return {at.x + 2 * h * a + tripleOffset, at.y + across};
    }
    return {0, 0};
}

// The template's members are defined in this source, not in the header, so a new base needs its
// own line here for other sources to link against it.
template class PatrolOf<ItemOf<SOAirPatrolProgression>>;
template class PatrolOf<Item>;

void AirPatrolRow::Describe(Schema<AirPatrolRow>& schema) {
    schema.Field("Damage", &AirPatrolRow::Damage)
        .Field("GlobalRatio", &AirPatrolRow::GlobalRatio)
        .Field("PlaneCount", &AirPatrolRow::PlaneCount)
        .Field("FlyCount", &AirPatrolRow::FlyCount);
}
void AirPatrol::Describe(Schema<AirPatrol>& schema) {
    schema.Base<Item>().Field("progression", &AirPatrol::progression);
    DescribePatrol(schema);
}

void AirPatrol::ApplyRow(const Row& row) {
    // Damage is written to the template that Launch instantiates from; the other three values stay
    // on the item, where the timer and the loops read them.
    if (airplane && airplane->AttackZone()) airplane->AttackZone()->damage = row.Damage;
    globalRatio = row.GlobalRatio;
    planeCount = row.PlaneCount;
    flyCount = row.FlyCount;
}

void Blitzkrieg::Describe(Schema<Blitzkrieg>& schema) {
    schema.Base<Item>();
    DescribePatrol(schema);
}

}  // namespace Drovenix::Items
