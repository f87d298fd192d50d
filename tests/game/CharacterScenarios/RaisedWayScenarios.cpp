#include <cmath>
#include <string>
#include <vector>

#include "CharacterScenarioTest.h"
#include "SectionText.h"

namespace CharacterScenarios {
namespace {

using Engine::KeyCode;

constexpr const char* kRaisedWay = "templates/obstacles/RaisedWay.json";
constexpr float kLaneWidth = 2.5f;
// The character's capsule radius and skin width: how far ahead of the feet it meets a face.
constexpr float kCapsuleReach = 0.35f + 0.02f;

// The shipped raised way: a solid body with a walkable deck flush on its front and sides.
class RaisedWayTest : public CharacterScenarioTest {
protected:
    // A section holding one raised way in `lane`, `z` into the section.
    void StartOn(int lane, float z) {
        deaths = 0;
        slips = 0;
        StartRun(TestSupport::SectionText::Section(8, TestSupport::SectionText::ObstacleEntry(1, kRaisedWay, lane, z)));
        Ch::CharacterEvents::CharacterSlipped.Subscribe(*rig.character, [this] { ++slips; });
    }
    // The nearest raised way ahead; its front z.
    float NextFront(int lane) const {
        float best = 1e9f;
        for (IGL::Obstacle* o : LiveObstacles("RaisedWay")) {
            const Vector3 p = o->transform()->position();
            if (std::fabs(p.x - kLaneWidth * static_cast<float>(lane)) < 0.1f && p.z > Position().z && p.z < best)
                best = p.z;
        }
        return best;
    }
    void SteerTo(int lane) {
        for (int i = 0; i < 3 && Lane() != lane; ++i) {
            Press(Lane() < lane ? KeyCode::D : KeyCode::A);
            Step(20);
        }
        ASSERT_EQ(Lane(), lane);
    }
    int slips = 0;
};

TEST_F(RaisedWayTest, ItsFrontKillsOnContactAndItsSidesMakeTheCharacterSlipInEveryLaneAndPlace) {
    const std::vector<float> places = {5.0f, 7.3f, 11.1f, 13.65f};
    struct Approach {
        const char* what;
        int fromLane;  // relative to the raised way's lane
    };
    const std::vector<Approach> approaches = {{"front", 0}, {"left side", -1}, {"right side", +1}};
    bool first = true;
    for (int lane = -1; lane <= 1; ++lane)
        for (float z : places)
            for (const Approach& a : approaches) {
                const int from = lane + a.fromLane;
                if (from < -1 || from > 1) continue;
                SCOPED_TRACE(std::string(a.what) + " of a raised way in lane " + std::to_string(lane) + " at z " +
                             std::to_string(z));
                if (!first) {
                    TearDown();
                    SetUp();
                }
                first = false;
                StartOn(lane, z);
                SteerTo(from);
                const float front = NextFront(lane);
                ASSERT_LT(front, 1e8f);
                if (a.fromLane == 0) {
                    // Running into the front ends the run in the frame the capsule meets it.
                    int framesAtTheFront = 0;
                    ASSERT_TRUE(StepUntil(
                        [&] {
                            if (Position().z + kCapsuleReach > front - 0.05f) ++framesAtTheFront;
                            return deaths > 0;
                        },
                        10));
                    EXPECT_NEAR(Position().z + kCapsuleReach, front, 0.05f);
                    EXPECT_LE(framesAtTheFront, 2) << "held against the front before dying";
                    EXPECT_EQ(slips, 0);
                    continue;
                }
                // Alongside it, a lane change into its side is a slip and a bounce back.
                ASSERT_TRUE(StepUntil([&] { return Position().z > front + 4.0f; }, 10));
                Press(a.fromLane < 0 ? KeyCode::D : KeyCode::A);
                Step(30);
                EXPECT_EQ(slips, 1);
                EXPECT_EQ(deaths, 0);
                EXPECT_EQ(Lane(), from) << "bounced back to its own lane";
                EXPECT_NEAR(Position().x, kLaneWidth * static_cast<float>(from), 0.05f);
                EXPECT_NEAR(Position().y, 0.02f, 0.01f) << "on the road beside it";
            }
}

}  // namespace
}  // namespace CharacterScenarios
