/*
 * Checks two sides of the preference store: revision numbers that show whether a key was written,
 * and a warm set-and-flush path that makes no heap allocation. Setters take the values, Flush
 * brings them to prefs.json in the fixture's temporary folder, and a second store on that folder
 * reads them back. The allocation check needs its warm-up rounds to run before the baseline count.
 */
#include <cstdint>
#include <string>

#include "AllocationCounter.h"
#include "EngineTest.h"
#include "StorageTempFolder.h"
#include "engine/storage/PreferenceStore.h"

using namespace Engine;
using TestSupport::EngineTest;
using TestSupport::ReadWholeFile;
using TestSupport::StorageTempFolder;

namespace {

class PreferenceStoreWarmTest : public EngineTest {
protected:
    StorageTempFolder temp;
};

TEST_F(PreferenceStoreWarmTest, ARevisionMovesWithEachSetOfItsKeyWhoeverSetsIt) {
    PreferenceStore store(temp.Path());
    store.SetString("record", "one");
    const std::uint64_t first = store.Revision("record");
    EXPECT_EQ(first, PreferenceStore::LastRevisionOnThisThread());

    store.SetInt("other", 1);
    EXPECT_EQ(store.Revision("record"), first) << "another key's change leaves it";
    store.SetString("record", "one");
    EXPECT_NE(store.Revision("record"), first) << "the same value set again is still a write";
    ASSERT_TRUE(store.Flush());

    // A second store on the same file, and a key never set here: no number seen before.
    PreferenceStore reopened(temp.Path());
    EXPECT_EQ(reopened.GetString("record"), "one");
    EXPECT_NE(reopened.Revision("record"), first);
    EXPECT_NE(reopened.Revision("record"), store.Revision("record"));
    // Keys not set through this store share one revision, whether the file holds them or not.
    EXPECT_EQ(reopened.Revision("record"), reopened.Revision("never set"));
}

TEST_F(PreferenceStoreWarmTest, WarmSetsAndTheWriterAllocateNothingAndTheFileStaysTheLatest) {
    PreferenceStore store(temp.Path());
    const std::string longText(900, 'x');  // well past any small-string buffer
    const std::string otherText(880, 'y');
    store.SetString("record", longText);
    store.SetInt("count", 0);
    store.SetFloat("volume", 0.25f);
    ASSERT_TRUE(store.Flush());
    // A few rounds so every buffer the frame and the writer swap has been used.
    for (int i = 0; i < 4; ++i) {
        store.SetString("record", longText);
        ASSERT_TRUE(store.Flush());
    }

    const std::uint64_t before = TestSupport::AllocationCount();
    for (int i = 1; i <= 20; ++i) {
        // Round 20 is even, so longText and 20 are set last and are what the file must hold.
        store.SetString("record", i % 2 ? otherText : longText);
        store.SetInt("count", i);
    }
    // The flush falls inside the counted window, so allocations made by the writer would show too.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);

    EXPECT_EQ(ReadWholeFile(temp.Path() / "prefs.json"),
              "{\"format\":1,\"entries\":{\"count\":{\"int\":20},\"record\":{\"string\":\"" + longText +
                  "\"},\"volume\":{\"float\":0.25}}}");
}

}  // namespace
