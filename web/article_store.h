// The ads' articles made while FLEAMART.DAT is read, kept for the category
// pages, which list their ads newest first and not in record order.
#ifndef FM_WEB_ARTICLE_STORE_H_
#define FM_WEB_ARTICLE_STORE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/ad_view.h"

namespace fm {

// The articles lie one after the other in one block of memory, found by
// record number: a whole board's articles cost a few large allocations,
// not two for each ad.
class ArticleStore {
 public:
  // Room for about `memory` bytes of articles; `records` of the data file.
  ArticleStore(int64_t memory, int records);
  // No more articles are taken once `memory` is used.
  bool full() const { return text_.size() >= memory_; }
  void Add(int record, const AdView& view);

  struct Article {
    std::string_view number;  // AdView::number
    std::string_view body;    // AppendAdArticleBody
  };
  // The article made for `record`, if one was.
  std::optional<Article> Find(int record) const;
  // Starts bringing the article of `record` into the cache: a page takes
  // the articles in its own order, all over the store, long after they
  // were made.
  [[gnu::always_inline]] void Prefetch(int record) const {
    if (record < 1 || static_cast<size_t>(record) >= places_.size()) return;
    const Place& place = places_[static_cast<size_t>(record)];
    const char* text = text_.data() + place.at;
    for (uint32_t at = 0; at < place.number_size + place.body_size; at += 64) {
      __builtin_prefetch(text + at);
    }
  }

 private:
  struct Place {
    uint32_t at = 0;
    uint32_t number_size = 0;
    uint32_t body_size = 0;  // 0: not made (a body is never empty)
  };

  size_t memory_;
  std::string text_;
  std::vector<Place> places_;  // by record number
};

}  // namespace fm

#endif  // FM_WEB_ARTICLE_STORE_H_
