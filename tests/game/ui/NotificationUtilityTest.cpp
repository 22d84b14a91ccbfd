#include <gtest/gtest.h>

#include <memory>

#include "game/ui/notifications/NotificationUtility.h"

namespace {

using vantor::util::NotificationUtility;

// A game screen rebuilt before the old one goes makes two queues live at once; whichever order
// they are destroyed in, Ins() gives the newest live one, and nothing once both are gone.
TEST(NotificationUtility, InsGivesTheNewestLiveQueueWhateverTheOrderOfDestruction) {
  for (bool olderGoesFirst : {true, false}) {
    SCOPED_TRACE(olderGoesFirst ? "older destroyed first" : "newer destroyed first");
    ASSERT_EQ(NotificationUtility::Ins(), nullptr);
    auto older = std::make_unique<NotificationUtility>();
    auto newer = std::make_unique<NotificationUtility>();
    EXPECT_EQ(NotificationUtility::Ins(), newer.get());
    NotificationUtility* survivor = olderGoesFirst ? newer.get() : older.get();
    (olderGoesFirst ? older : newer).reset();
    EXPECT_EQ(NotificationUtility::Ins(), survivor);
    older.reset();
    newer.reset();
    EXPECT_EQ(NotificationUtility::Ins(), nullptr);
  }
}

}  // namespace
