// The game on a disk that fills and is freed a moment later: the screen says saving fails
// while it does, the game plays on, the file holds a whole game at every moment, and once a
// write works again the file is what memory holds.
#include <sqlite3.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/EngineOptions.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SaveDirectory.h"
#include "engine/platform/SqliteStore.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/SaveNotice.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/InProcessScene.h"
#include "tests/support/StoreTestSupport.h"

namespace {

// An integer of the file as another program reads it now (0 when absent).
int OnDisk(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix");
  sqlite3_stmt* row = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &row, nullptr);
  sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
  const int value = sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int(row, 0) : 0;
  sqlite3_finalize(row);
  sqlite3_close(db);
  return value;
}

TEST(SaveNoticeTest, TheScreenSaysSoWhileWritesFailAndTheFileCatchesUpWhole) {
  storetest::TempDir dir;
  storetest::FailingVfs disk;
  const std::string path = dir.File(engine::kStoreFileName);
  std::string error;
  std::shared_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(path, error);
  ASSERT_NE(store, nullptr) << error;
  InProcessScene game;
  engine::EngineOptions options;
  options.store = store;
  game.Start(std::move(options));
  game.Frames(2);
  MoneyManager::Instance()->AddMoney100M();
  game.Frames(2);
  auto* notice = engine::SceneManager::FindObjectOfType<SaveNotice>();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->shown());

  auto buy = [&](UpgradeTypes type) {
    UpgradeManager::Instance()->GetUpgrade(type)->OnClickUpgrade();
    game.Frames(13);
  };
  disk.failing = true;
  buy(UpgradeTypes::AddWelder);
  buy(UpgradeTypes::AddRoute);
  buy(UpgradeTypes::AddWelder);
  EXPECT_TRUE(notice->shown()) << "the player is told";
  EXPECT_EQ(store->GetInt("AddWelder"), 2) << "the game plays on";
  EXPECT_EQ(OnDisk(path, "AddWelder"), 0);
  EXPECT_EQ(OnDisk(path, "AddRoute"), 0);

  disk.failing = false;
  game.Frames(60 * 5);  // crack rewards and sales write, and carry the purchases with them
  buy(UpgradeTypes::AddWelder);
  EXPECT_FALSE(notice->shown());
  EXPECT_EQ(OnDisk(path, "AddWelder"), 3);
  EXPECT_EQ(OnDisk(path, "AddRoute"), 1);
  game.Stop();
}

}  // namespace
