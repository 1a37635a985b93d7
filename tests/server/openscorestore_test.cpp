// SPDX-License-Identifier: MIT
#include "server/openscorestore.h"

#include <gtest/gtest.h>

#include "server/storeerror.h"
#include "testserver.h"

TEST(openScoreStore, DefaultIsSqliteInANewDataFolderAndUnknownKindsAreRefused)
{
    TempFolder folder;
    const auto data = folder.path() / "new" / "data";
    auto store = openScoreStore("", data, 1, std::chrono::seconds(2));
    store->add({"Ann", "3/7/26", 1});
    EXPECT_TRUE(std::filesystem::exists(data / kSqliteFileName));
    EXPECT_NO_THROW((void)openScoreStore("sqlite:" + (folder.path() / "other.db").string(), data, 1, std::chrono::seconds(2)));
    EXPECT_THROW((void)openScoreStore("mysql://u@h/db", data, 1, std::chrono::seconds(2)), StoreError);
}

TEST(describeDatabase, NeverShowsThePassword)
{
    EXPECT_EQ(describeDatabase("postgresql://user:secret@db.example:5433/scores", "."),
              "PostgreSQL postgresql://user:***@db.example:5433/scores");
    EXPECT_EQ(describeDatabase("postgresql://u:p@ss@h/db?sslmode=require&password=s2&x=1", "."),
              "PostgreSQL postgresql://u:***@h/db?sslmode=require&password=***&x=1");
    EXPECT_EQ(describeDatabase("postgres://user@db/scores", "."), "PostgreSQL postgres://user@db/scores");
    EXPECT_EQ(describeDatabase("", "/srv/p"), "SQLite /srv/p/pelbixsolo-scores.sqlite3");
}
