/*
 * Writes feed.xml as Atom XML directly to an OutputFile, in one pass over entries the caller has
 * already chosen and ordered. The feed is dated by the newest posted date among the entries,
 * falling back to today. Each entry gets a stable id from the ad's number and a link to the ad's
 * anchor on its category page. Text fields are written as they come, with no escaping here.
 * Without a base URL the links are relative and the feed's id is a URN built from the board's
 * name.
 */
#include "web/feed.h"

#include <cstdio>

namespace fm {

namespace {

// A day as an Atom date; the board's dates carry no time.
std::string AtomDate(Date date) {
  const YearMonthDay day = SplitDate(date);
  char text[32];
  // For example, 14 March 1994 becomes "1994-03-14T00:00:00Z".
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT00:00:00Z", day.year, day.month, day.day);
  return text;
}

// The board's name inside a URN: letters and digits as they are, every
// other byte of its UTF-8 as %XX.
std::string UrnPart(const std::string& text) {
  std::string out;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // '-' and '.' also pass unchanged, besides letters and digits.
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
        c == '.') {
      out += c;
    } else {
      char hex[4];
      // Uppercase hex, so a space becomes "%20". hex[4] holds the '%', two digits and the
      // terminating NUL.
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    }
  }
  return out;
}

}  // namespace

// The number is used as its text, so "202002.5" gives "urn:fleamart:ad:202002.5".
std::string FeedEntryId(const AdView& ad) { return "urn:fleamart:ad:" + ad.number; }

void WriteFeed(OutputFile& out, const SiteText& site, const std::string& base_url,
               const std::vector<FeedEntry>& entries, Date today) {
  // Dated by its newest ad, so a night without new ads changes nothing.
  std::optional<Date> updated;
  for (const FeedEntry& entry : entries)
    if (entry.posted && (!updated || *entry.posted > *updated)) updated = entry.posted;

  out.Write(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n<title>");
  out.Write(site.title);
  out.Write("</title>\n<subtitle>Ads of ");
  out.Write(site.board);
  out.Write("</subtitle>\n<id>");
  // Without a base URL the id is still the same on every run, because it comes from the board's
  // name.
  out.Write(base_url.empty() ? "urn:fleamart:board:" + UrnPart(site.board) : base_url + "feed.xml");
  out.Write("</id>\n<updated>" + AtomDate(updated.value_or(today)) + "</updated>\n<author><name>");
  out.Write(site.board);
  out.Write("</name></author>\n");
  // With an empty base_url the href is just "index.html", relative to the feed.
  out.Write("<link rel=\"alternate\" type=\"text/html\" href=\"" + base_url + "index.html\"/>\n");
  // A self link is written only when there is an absolute address to give.
  if (!base_url.empty())
    out.Write("<link rel=\"self\" type=\"application/atom+xml\" href=\"" + base_url +
              "feed.xml\"/>\n");
  for (const FeedEntry& entry : entries) {
    const AdView& ad = entry.ad;
    out.Write("<entry>\n<id>" + FeedEntryId(ad) + "</id>\n<title>");
    out.Write(ad.item);
    // &#8211; is an en dash character reference, giving titles like "Copy of the oldest &#8211;
    // $10".
    if (!ad.cost.empty()) out.Write(" &#8211; " + ad.cost);
    out.Write("</title>\n<updated>" + AtomDate(entry.posted.value_or(today)) + "</updated>\n");
    if (!ad.caller.empty()) out.Write("<author><name>" + ad.caller + "</name></author>\n");
    // For example "category-3.html#ad-2", which matches the article ids that category pages write.
    out.Write("<link rel=\"alternate\" type=\"text/html\" href=\"" + base_url +
              CategoryPageName(ad.category) + "#ad-" + ad.number + "\"/>\n");
    out.Write("<category term=\"" + std::to_string(ad.category) + "\" label=\"");
    out.Write(entry.category);
    out.Write("\"/>\n<content type=\"text\">");
    // Each ad line is followed by a newline, and the contact line comes last.
    for (const std::string& line : ad.lines) out.Write(line + "\n");
    out.Write("Contact: " + ad.contact + "\n");
    out.Write("</content>\n</entry>\n");
  }
  out.Write("</feed>\n");
}

}  // namespace fm
