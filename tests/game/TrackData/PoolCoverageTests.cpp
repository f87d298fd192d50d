// A warm run creates no copy: every pool is built at the start with enough copies for the most
// that streaming can ever hold out at once.
//
// After each grid step the live obstacle sections cover at most TargetIndex cells, starting at the
// one that holds the cell just behind the character; a section being built is already counted, and
// teardowns finish before a refill starts. Gateway sections in that stretch are kept apart by the
// gateway interval. The environment layer never runs past the obstacle frontier and starts at most
// one of its own sections behind the character, so it covers at most TargetIndex plus its longest
// section less one cell. Within those bounds sections may repeat in any order, so the test takes
// the worst mix, counting every pick-up and gem row as out, as they are while their section builds.
#include <algorithm>
#include <limits>
#include <map>

#include "General/IPoolObject.h"
#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "TrackDataFixture.h"

namespace TrackDataTests {
namespace {

using TulverminkRemaster::InGameLevelGeneration::EnvironmentSectionSpawner;
using TulverminkRemaster::InGameLevelGeneration::ObstacleSectionSpawner;

using Counts = std::map<const Engine::Template*, int>;

// One section as streaming sees it: its length, whether the gateway rule applies and the copies of
// each template it takes out of the pools.
struct Laid {
    int cells = 1;
    bool gateway = false;
    Counts copies;
};

// The most copies of `tmpl` out at once over sections laid side by side in at most `capacity`
// cells, no more than `maxGateways` of them gateway sections; sections may repeat.
int MostCopies(const std::vector<Laid>& sections, const Engine::Template* tmpl, int capacity, int maxGateways) {
    if (capacity <= 0) return 0;
    constexpr int Unreached = -1;
    std::vector<std::vector<int>> best(capacity + 1, std::vector<int>(maxGateways + 1, Unreached));
    best[0][0] = 0;
    int most = 0;
    for (int c = 0; c <= capacity; ++c)
        for (int g = 0; g <= maxGateways; ++g) {
            if (best[c][g] == Unreached) continue;
            most = std::max(most, best[c][g]);
            for (const Laid& s : sections) {
                const int nc = c + s.cells, ng = g + (s.gateway ? 1 : 0);
                if (nc > capacity || ng > maxGateways) continue;
                auto it = s.copies.find(tmpl);
                best[nc][ng] = std::max(best[nc][ng], best[c][g] + (it == s.copies.end() ? 0 : it->second));
            }
        }
    return most;
}

class PoolCoverageTest : public TrackDataTest {
protected:
    void SetUp() override {
        TrackDataTest::SetUp();
        CreatePools();
    }

    template <class T>
    void Count(Laid& laid, const std::vector<Engine::Ref<T>>& copies) {
        for (const Engine::Ref<T>& copy : copies) {
            ++laid.copies[copy->TemplateReference()];
            poolSizes[copy->TemplateReference()] = copy->PoolSize();
        }
    }

    // Laid beyond the speed ramp, where arcs hold the most coins.
    Laid LayObstacles(const ObstacleSectionData& s) {
        Laid laid{s.GridAmount(), s.IsGatewaySection(), {}};
        ObstacleSectionSpawner spawner(&s, FullSpeedGridOffset());
        spawner.InstantiateSection();
        for (const auto& m : spawner.ObstacleManagers()) Count(laid, m->SpawnedObjects());
        for (const auto& m : spawner.MoneyManagers()) Count(laid, m->SpawnedObjects());
        spawner.DestroySection();
        return laid;
    }
    Laid LayEnvironment(const EnvironmentSectionData& s) {
        Laid laid{s.GridAmount(), false, {}};
        EnvironmentSectionSpawner spawner(&s, 0);
        spawner.InstantiateSection();
        for (const auto& m : spawner.EnvironmentManagers()) Count(laid, m->SpawnedObjects());
        for (const auto& m : spawner.InfiniteEnvironmentItemManagers()) Count(laid, m->SpawnedObjects());
        for (const auto& m : spawner.RoadManagers()) Count(laid, m->SpawnedObjects());
        spawner.DestroySection();
        return laid;
    }

    std::map<const Engine::Template*, int> poolSizes;
};

TEST_F(PoolCoverageTest, EveryPoolHoldsTheMostCopiesStreamingCanHaveOut) {
    const auto& settings = Settings();
    const int target = settings.TargetIndex();

    std::vector<Laid> random;
    int shortestGateway = std::numeric_limits<int>::max();
    for (const ObstacleSectionData* s : Obstacles()) {
        random.push_back(LayObstacles(*s));
        if (random.back().gateway) shortestGateway = std::min(shortestGateway, random.back().cells);
    }
    int maxGateways = 0;
    if (shortestGateway <= target)
        maxGateways = 1 + (target - shortestGateway) / (shortestGateway + settings.GatewayIndexMinInterval());

    // The start sections are laid once, in order, so only a tail of them can still be live when
    // random sections join them.
    std::vector<Laid> start;
    for (const ObstacleSectionData* s : Tutorial()) start.push_back(LayObstacles(*s));
    start.push_back(LayObstacles(*settings.EmptyObstacleStart()));

    std::vector<Laid> environment;
    int longestEnvironment = 0;
    for (const EnvironmentSectionData* s : Environment()) {
        environment.push_back(LayEnvironment(*s));
        longestEnvironment = std::max(longestEnvironment, s->GridAmount());
    }
    const int environmentCells = target + longestEnvironment - 1;

    ASSERT_FALSE(poolSizes.empty());
    for (const auto& [tmpl, poolSize] : poolSizes) {
        int most = MostCopies(random, tmpl, target, maxGateways) + MostCopies(environment, tmpl, environmentCells, 0);
        for (std::size_t first = 0; first < start.size(); ++first) {
            int cells = 0, copies = 0;
            for (std::size_t i = first; i < start.size(); ++i) {
                cells += start[i].cells;
                auto it = start[i].copies.find(tmpl);
                if (it != start[i].copies.end()) copies += it->second;
            }
            most = std::max(most, copies + MostCopies(random, tmpl, target - cells, maxGateways) +
                                      MostCopies(environment, tmpl, environmentCells, 0));
        }
        EXPECT_GE(poolSize, most) << tmpl->Path();
    }
}

}  // namespace
}  // namespace TrackDataTests
