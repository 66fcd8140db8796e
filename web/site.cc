/*
 * Builds the whole static site from the ad file. SelectAds reads the file once, and its callback
 * stores article bodies in an ArticleStore until the store's memory is full. Each category page
 * then takes an ad's article from the store, or reads the record again and renders it. Once the
 * store is freed, the newest ads are read a third time for the index and the feed. SiteWriter puts
 * every file in the SiteDirectory's new directory and syncs them together, and only then does
 * Commit swap the site in.
 */
#include "web/site.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>

#include "common/config/category.h"
#include "common/config/config.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "web/ad_view.h"
#include "web/article_store.h"
#include "web/feed.h"
#include "web/pages.h"
#include "web/selection.h"
#include "web/site_directory.h"
#include "web/web_text.h"

namespace fm {

namespace {

// At most this many of the newest ads go on the index page.
constexpr int kNewestOnIndex = 20;
// How far ahead of the page's writing its articles are fetched.
constexpr size_t kArticlesAhead = 16;

AdRecord ReadAdBytes(RecordFile& data, int record) {
  std::array<uint8_t, kAdRecordSize> bytes;
  data.Read(record, bytes);
  return DecodeAd(bytes);
}

std::string CategoryName(const Category& category, int number) {
  const std::string name = WebText(TrimBlanks(category.name));
  // A category whose trimmed name is empty is labelled by its number, e.g. "Category 3".
  return name.empty() ? "Category " + std::to_string(number) : name;
}

// The files of the site, written one after the other while the disk
// catches up behind, then synced together before the site goes live.
class SiteWriter {
 public:
  explicit SiteWriter(const SiteDirectory& directory)
      : directory_(directory), disk_(directory.PathOf(".")) {}
  template <typename Body>
  void File(std::string_view name, Body body) {
    auto out =
        std::make_unique<OutputFile>(directory_.PathOf(name), OutputFile::Existing::kOverwrite);
    body(*out);
    out->Finish();
    files_.push_back(std::move(out));
    // The names go to Commit, which removes any other file from the new directory.
    names_.insert(std::string(name));
  }
  // Every file on disk.
  void Close() {
    for (const std::unique_ptr<OutputFile>& file : files_) file->CloseUnsynced();
    disk_.Sync();
  }
  int files() const { return static_cast<int>(files_.size()); }
  const std::set<std::string>& names() const { return names_; }

 private:
  const SiteDirectory& directory_;
  FileSystemSync disk_;
  std::vector<std::unique_ptr<OutputFile>> files_;
  std::set<std::string> names_;
};

}  // namespace

SiteSummary BuildSite(const SiteOptions& options, const Clock& clock) {
  const std::vector<std::string> settings = SplitLines(ReadWholeFile(options.config_file));
  // Settings are the configuration file's lines, counted from 1; a file too short gives an empty
  // board name.
  const std::string board_name =
      settings.size() >= kBbsNameSetting ? settings[kBbsNameSetting - 1] : "";
  const CategoryTable categories = LoadCategories();
  SiteDirectory directory(options.out);
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared, RecordFile::Start::kReadOnly);

  const Date today = TodayDate(clock);
  // Articles are made as the file is read, while each ad is at hand, as
  // far as their memory goes (by record number); the pages read the
  // others again.
  auto made = std::make_unique<ArticleStore>(options.article_memory, data.Count());
  AdView scratch;  // kept from ad to ad for its memory
  // ShownOnSite keeps only categories 1 to categories.size(), which the indexing by category - 1
  // below relies on.
  const std::vector<ShownAd> shown = SelectAds(data, today, static_cast<int>(categories.size()),
                                               [&](int record, const AdRecord& ad) {
                                                 // Once the store is full, later ads get no stored
                                                 // article and are read again when their page is
                                                 // written.
                                                 if (made->full()) return;
                                                 FillView(ad, board_name, scratch);
                                                 made->Add(record, scratch);
                                               });

  SiteText site;
  site.board = WebText(TrimBlanks(board_name));
  site.date = Today(clock);
  // The given UTF-8 title, escaped; otherwise the board's name before "Swapmarket Ads", or that
  // phrase alone.
  site.title = !options.title.empty() ? WebTextFromUtf8(options.title)
               : site.board.empty()   ? "Swapmarket Ads"
                                      : site.board + " Swapmarket Ads";

  std::vector<CategoryLink> links;
  std::vector<std::vector<int>> records(categories.size());  // newest first
  for (size_t i = 0; i < categories.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    links.push_back({number, CategoryName(categories[i], number), 0});
  }
  // shown is newest first, so each category's list keeps that order.
  for (const ShownAd& ad : shown) {
    ++links[ad.category - 1].ads;
    records[ad.category - 1].push_back(ad.record);
  }

  SiteWriter writer(directory);
  writer.File("style.css", WriteStyleSheet);
  for (const CategoryLink& link : links) {
    writer.File(CategoryPageName(link.number), [&](OutputFile& out) {
      BeginCategoryPage(out, site, link);
      std::unordered_set<std::string> anchors;
      std::string body;  // of an ad read again
      const std::vector<int>& page = records[link.number - 1];
      for (size_t i = 0; i < page.size(); ++i) {
        const int record = page[i];
        // Fetches the article the loop will reach kArticlesAhead ads later, while this one is
        // written.
        if (i + kArticlesAhead < page.size()) made->Prefetch(page[i + kArticlesAhead]);
        std::optional<ArticleStore::Article> article = made->Find(record);
        // Not stored: the record is read again and its body rendered into `body`, which is reused
        // from ad to ad.
        if (!article) {
          FillView(ReadAdBytes(data, record), board_name, scratch);
          body.clear();
          AppendAdArticleBody(body, scratch);
          article = ArticleStore::Article{scratch.number, body};
        }
        // Two records of one ad (a duplicate) share a number; the page
        // shows both, the anchor goes to the first.
        const bool anchor = anchors.emplace(article->number).second;
        WriteAdArticle(out, article->number, anchor, article->body);
      }
      EndCategoryPage(out, site);
    });
  }
  // Freed before the index pass, which needs neither the lists nor the stored articles.
  records.clear();
  made.reset();

  std::vector<AdView> newest;
  std::vector<FeedEntry> feed;
  std::set<std::string> in_feed;
  for (const ShownAd& ad : shown) {
    // The loop ends once the feed holds kFeedEntries distinct ad numbers; newest takes the first
    // kNewestOnIndex ads read, duplicates included.
    if (static_cast<int>(feed.size()) == kFeedEntries) break;
    AdView view = ViewOf(ReadAdBytes(data, ad.record), board_name);
    if (static_cast<int>(newest.size()) < kNewestOnIndex) newest.push_back(view);
    if (!in_feed.insert(view.number).second) continue;  // one entry per ad
    feed.push_back({std::move(view), ad.posted, links[ad.category - 1].name});
  }
  data.Close();
  writer.File("index.html", [&](OutputFile& out) { WriteIndexPage(out, site, links, newest); });
  writer.File("feed.xml",
              [&](OutputFile& out) { WriteFeed(out, site, options.base_url, feed, today); });
  // Commit runs only after the sync. An exception before it leaves the previous site as it was,
  // since the SiteDirectory removes its new directory unless it has been committed.
  writer.Close();
  directory.Commit(writer.names());
  return {static_cast<int>(shown.size()), static_cast<int>(categories.size()), writer.files()};
}

std::string SummaryLine(const SiteSummary& summary, const std::string& out) {
  // Singular for one ad or one category; "files" is always plural.
  return std::to_string(summary.ads) + (summary.ads == 1 ? " ad" : " ads") + " shown in " +
         std::to_string(summary.categories) +
         (summary.categories == 1 ? " category" : " categories") + ", " +
         std::to_string(summary.files) + " files written to " + out;
}

}  // namespace fm
