// The whole-site replace: a run puts a complete new site in place, and a
// refused or failed run leaves the previous one as it was.
#include "web/site_directory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/testing/built_programs.h"
#include "web/site.h"
#include "web/test_board.h"

namespace fm {
namespace {

const LocalTime kNow{1994, 3, 15, 2, 45, 0};

void Build(const std::string& out) {
  SiteOptions options;
  options.out = out;
  BuildSite(options, FixedClock(kNow));
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : ListDirectory(dir)) names.push_back(entry.name);
  return names;
}

// The previous site stays beside the new one, and the next run writes
// its site over those files: what it makes is what a first run makes.
TEST(SiteDirectoryTest, ARunReplacesTheWholeSiteAndTheNextWritesOverThePrevious) {
  TempDir dir;
  MakeDirectory("www");
  WriteWebBoard({WebAd(1, 1, "03-01-1994", "First")}, 3);
  Build("www/site");
  EXPECT_EQ(Names("www/site"),
            (std::vector<std::string>{"category-1.html", "category-2.html", "category-3.html",
                                      "feed.xml", "index.html", "style.css"}));
  EXPECT_EQ(Names("www"), std::vector<std::string>{"site"});
  const auto first = SiteFiles("www/site");

  WriteWebBoard({WebAd(2, 1, "03-02-1994", "Second")}, 1);  // one category left
  Build("www/site/");
  EXPECT_EQ(Names("www/site"),
            (std::vector<std::string>{"category-1.html", "feed.xml", "index.html", "style.css"}));
  EXPECT_NE(ReadFileBytes("www/site/category-1.html").find("Second"), std::string::npos);
  EXPECT_EQ(ReadFileBytes("www/site/category-1.html").find("First"), std::string::npos);
  EXPECT_EQ(Names("www"), (std::vector<std::string>{".site.fmweb-new", "site"}));
  EXPECT_EQ(SiteFiles("www/.site.fmweb-new"), first);
  const auto second = SiteFiles("www/site");

  // Over the first site: its third category's page goes, longer files are
  // cut to the new length.
  WriteWebBoard({WebAd(3, 2, "03-03-1994", "Third")}, 2);
  Build("www/site");
  Build("www/fresh");
  EXPECT_EQ(SiteFiles("www/site"), SiteFiles("www/fresh"));
  EXPECT_EQ(Names("www/site"), (std::vector<std::string>{"category-1.html", "category-2.html",
                                                         "feed.xml", "index.html", "style.css"}));
  EXPECT_EQ(SiteFiles("www/.site.fmweb-new"), second);
}

TEST(SiteDirectoryTest, RefusesTheBoardAndDirectoriesThatAreNoSite) {
  TempDir dir;
  WriteWebBoard({WebAd(1, 1, "03-01-1994", "First")}, 1);
  MakeDirectory("notes");
  WriteFileBytes("notes/todo.txt", "keep me");
  MakeDirectory("nested");
  MakeDirectory("nested/sub");
  WriteFileBytes("plain", "a file");
  MakeDirectory("site");
  WriteFileBytes("site/index.html", "an old site");
  std::filesystem::create_symlink("/etc/hostname", "site/feed.xml");
  const std::string board = std::filesystem::current_path().string();
  struct Case {
    std::string out;
    const char* message;
  } cases[] = {
      {".", "is the board's directory"},
      {"./", "is the board's directory"},
      {board, "is the board's directory"},
      {"notes/..", "is the board's directory"},
      {"..", "holds the board's directory"},
      {"/", "holds the board's directory"},
      {"plain", "is not a directory"},
      {"notes", "holds todo.txt"},
      {"nested", "holds sub"},
      {"site", "holds feed.xml"},
      {"missing/site", "missing"},
  };
  const auto before = SiteFiles(".");
  for (const Case& c : cases) {
    try {
      Build(c.out);
      ADD_FAILURE() << c.out << " was taken";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.out << ": " << error.what();
    }
  }
  EXPECT_EQ(SiteFiles("."), before);
  EXPECT_EQ(ReadFileBytes("notes/todo.txt"), "keep me");
}

// Stops the run at its n-th write.
int writes_left = 0;
void FailAtWrite(const char* step) {
  if (std::string(step) == "write" && --writes_left == 0) throw FileError("write", "page", ENOSPC);
}

TEST(SiteDirectoryTest, AFailedRunLeavesThePreviousSiteAndNoLeftover) {
  TempDir dir;
  WriteWebBoard({WebAd(1, 1, "03-01-1994", "First")}, 3);
  Build("site");
  const auto before = SiteFiles("site");
  WriteWebBoard({WebAd(2, 1, "03-02-1994", "Second")}, 3);
  for (int n : {1, 2, 5, 9}) {
    writes_left = n;
    SetFileStepHook(FailAtWrite);
    EXPECT_THROW(Build("site"), FileError) << n;
    SetFileStepHook(nullptr);
    EXPECT_EQ(SiteFiles("site"), before) << n;
    EXPECT_EQ(Names("."),
              (std::vector<std::string>{"FLEAMART.CAT", "FLEAMART.CFG", "FLEAMART.DAT", "site"}))
        << n;
  }
}

TEST(SiteDirectoryTest, ALeftoverOfAnInterruptedRunGoesWithoutFollowingLinks) {
  TempDir dir;
  WriteWebBoard({WebAd(1, 1, "03-01-1994", "First")}, 1);
  WriteFileBytes("outside", "not ours");
  MakeDirectory(".site.fmweb-new");
  WriteFileBytes(".site.fmweb-new/index.html", "half");
  std::filesystem::create_symlink(std::filesystem::absolute("outside"), ".site.fmweb-new/feed.xml");
  std::filesystem::create_directory_symlink(std::filesystem::current_path(),
                                            ".site.fmweb-new/board");
  // A file of another name too: written over, it would change that file.
  std::filesystem::create_hard_link("outside", ".site.fmweb-new/style.css");
  Build("site");
  EXPECT_EQ(ReadFileBytes("outside"), "not ours");
  EXPECT_TRUE(FileExists("FLEAMART.DAT"));
  EXPECT_EQ(TypeOfPath(".site.fmweb-new"), PathType::kMissing);
  EXPECT_EQ(Names("site").size(), 4u);
}

// Two runs on one site would share the new directory beside it: the
// second waits for the first, then stops without touching its work.
TEST(SiteDirectoryTest, ASecondRunOnOneSiteWaitsForTheFirstThenStops) {
  TempDir dir;
  WriteWebBoard({WebAd(1, 1, "03-01-1994", "First")}, 1);
  SetLockWaitSeconds(0.2);
  {
    SiteDirectory first("site");
    WriteFileBytes(first.PathOf("index.html"), "the first run's page");
    try {
      Build("./site/");
      ADD_FAILURE() << "the second run went ahead";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find("is being written by another fmweb run"),
                std::string::npos)
          << error.what();
    }
    EXPECT_EQ(ReadFileBytes(first.PathOf("index.html")), "the first run's page");
  }
  Build("site");  // the first one has ended
  SetLockWaitSeconds(30);
  EXPECT_EQ(Names("site").size(), 4u);
  EXPECT_EQ(Names("."),
            (std::vector<std::string>{"FLEAMART.CAT", "FLEAMART.CFG", "FLEAMART.DAT", "site"}));
}

int RunFmweb(const std::string& arguments) {
  const std::string command = BuiltProgram("fmweb") + " " + arguments + " </dev/null >OUT 2>ERR";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes `path` refuse changes: immutable for root, whom permissions do not
// stop; read-only for everyone else. False when neither can be had here.
bool Protect(const std::string& path, bool on) {
  if (::geteuid() == 0) {
    const std::string command =
        std::string("chattr ") + (on ? "+i" : "-i") + " '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }
  std::filesystem::permissions(path,
                               on ? std::filesystem::perms(0555) : std::filesystem::perms(0755));
  return true;
}

TEST(SiteDirectoryTest, ARunThatCannotWriteLeavesThePreviousSiteAndExits1) {
  TempDir dir;
  WriteWebBoard({WebAd(1, 1, "03-01-1994", "First")}, 2);
  MakeDirectory("www");
  ASSERT_EQ(RunFmweb("--out www/site"), 0) << ReadFileBytes("ERR");
  const auto before = SiteFiles("www/site");
  WriteWebBoard({WebAd(2, 1, "03-02-1994", "Second")}, 2);
  // The directory beside the site cannot be made, then the site itself
  // cannot be moved.
  for (const std::string protect : {"www", "www/site"}) {
    if (!Protect(protect, true)) GTEST_SKIP() << "cannot make " << protect << " unwritable here";
    const int status = RunFmweb("--out www/site");
    const std::string err = ReadFileBytes("ERR");
    Protect(protect, false);
    EXPECT_EQ(status, 1) << protect;
    EXPECT_NE(err.find("fmweb: stopped: "), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(ReadFileBytes("OUT"), "");
    EXPECT_EQ(SiteFiles("www/site"), before) << protect;
    EXPECT_EQ(Names("www"), std::vector<std::string>{"site"}) << protect;
  }
}

}  // namespace
}  // namespace fm
