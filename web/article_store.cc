#include "web/article_store.h"

#include <algorithm>

#include "web/pages.h"

namespace fm {

namespace {

// Places are 32-bit offsets.
constexpr int64_t kLargestMemory = int64_t{1} << 30;
// An ad's article stays below this even with every byte of the ad written
// as a six-byte entity, so the last one taken fits the room set aside.
constexpr size_t kLargestArticle = 64 * 1024;

}  // namespace

ArticleStore::ArticleStore(int64_t memory, int records)
    : memory_(static_cast<size_t>(std::clamp<int64_t>(memory, 0, kLargestMemory))),
      places_(static_cast<size_t>(std::max(records, 0)) + 1) {
  if (memory_ > 0) text_.reserve(memory_ + kLargestArticle);
}

void ArticleStore::Add(int record, const AdView& view) {
  if (record < 1 || static_cast<size_t>(record) >= places_.size()) return;
  Place& place = places_[static_cast<size_t>(record)];
  place.at = static_cast<uint32_t>(text_.size());
  text_ += view.number;
  place.number_size = static_cast<uint32_t>(view.number.size());
  AppendAdArticleBody(text_, view);
  place.body_size = static_cast<uint32_t>(text_.size() - place.at - place.number_size);
}

std::optional<ArticleStore::Article> ArticleStore::Find(int record) const {
  if (record < 1 || static_cast<size_t>(record) >= places_.size()) return std::nullopt;
  const Place& place = places_[static_cast<size_t>(record)];
  if (place.body_size == 0) return std::nullopt;
  const std::string_view text(text_);
  return Article{text.substr(place.at, place.number_size),
                 text.substr(place.at + place.number_size, place.body_size)};
}

}  // namespace fm
