/*
 * Writes the site's HTML pages and its style sheet to OutputFiles. A category page takes three
 * calls in order: BeginCategoryPage, WriteAdArticle once per ad, then EndCategoryPage.
 * AppendAdArticleBody builds an article's body into a string, without its opening tag, from the ad
 * alone. The body can therefore be made before its page is written, and the tag, with or without
 * an anchor, is added on writing. The index is written by one call. Every page links style.css and
 * feed.xml relatively, and texts are inserted as they are given.
 */
#include "web/pages.h"

namespace fm {

namespace {

// Nothing is loaded from elsewhere: no scripts, fonts or pictures; the
// system's own fonts, narrow screens and paper.
constexpr char kStyleSheet[] = R"(body {
  margin: 0 auto;
  max-width: 48rem;
  padding: 0.5rem 1rem 2rem;
  font-family: system-ui, sans-serif;
  line-height: 1.4;
  color: #1a1a1a;
  background: #fdfdf8;
}
header { border-bottom: 3px solid #1f3f8f; margin-bottom: 1rem; }
h1 { margin: 0.5rem 0 0.25rem; color: #1f3f8f; font-size: 1.6rem; }
h2 { font-size: 1.15rem; margin: 0 0 0.5rem; }
a { color: #1f3f8f; }
.board { margin: 0 0 0.5rem; color: #555; }
.categories, .newest { padding-left: 1.25rem; }
.categories li, .newest li { margin: 0.2rem 0; }
.count { color: #555; }
article {
  border: 1px solid #c8c8d8;
  border-radius: 4px;
  background: #fff;
  padding: 0.75rem 1rem;
  margin: 0 0 1rem;
}
dl { display: grid; grid-template-columns: max-content 1fr; gap: 0.1rem 0.75rem; margin: 0 0 0.5rem; }
dt { color: #7a2a7a; }
dd { margin: 0; overflow-wrap: anywhere; }
pre {
  margin: 0.5rem 0 0;
  font-family: monospace;
  white-space: pre-wrap;
  overflow-wrap: anywhere;
}
footer { margin-top: 2rem; color: #555; font-size: 0.9rem; }
@media (max-width: 30rem) {
  dl { grid-template-columns: 1fr; }
  dd { margin-bottom: 0.3rem; }
}
@media print {
  body { max-width: none; background: #fff; }
  nav, footer { display: none; }
  article { break-inside: avoid; border-color: #888; }
  a { color: inherit; text-decoration: none; }
}
)";

// Writes everything from the doctype through the opening <body>. The alternate link lets a browser
// find the feed from any page.
void BeginPage(OutputFile& out, const std::string& title, const SiteText& site) {
  out.Write(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>");
  out.Write(title);
  out.Write(
      "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n"
      "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"feed.xml\" title=\"");
  out.Write(site.title);
  out.Write("\">\n</head>\n<body>\n");
}

// "BOARD · ads current on DATE", under the index's title and in every
// page's footer.
void WriteBoardAndDate(OutputFile& out, const SiteText& site) {
  out.Write(site.board);
  out.Write(" &middot; ads current on ");
  out.Write(site.date);
}

// Closes the page. Every page ends with the board, the date and a link to the feed.
void EndPage(OutputFile& out, const SiteText& site) {
  out.Write("<footer>");
  WriteBoardAndDate(out, site);
  out.Write(
      " &middot; <a href=\"feed.xml\">feed of the newest ads</a></footer>\n</body>\n</html>\n");
}

// Appends one label and value pair. An empty value still gives an empty <dd>, so every article
// shows the same rows in the same order.
void Field(std::string& out, const char* label, const std::string& value) {
  out += "<dt>";
  out += label;
  out += "</dt><dd>";
  out += value;
  out += "</dd>\n";
}

// 1 gives "1 ad"; 0 gives "0 ads"; 2 gives "2 ads".
std::string AdsText(int ads) { return std::to_string(ads) + (ads == 1 ? " ad" : " ads"); }

}  // namespace

void WriteStyleSheet(OutputFile& out) { out.Write(kStyleSheet); }

void BeginCategoryPage(OutputFile& out, const SiteText& site, const CategoryLink& category) {
  // For example "Things 2 &middot; Test BBS Swapmarket Ads".
  BeginPage(out, category.name + " &middot; " + site.title, site);
  out.Write("<header>\n<nav><a href=\"index.html\">");
  out.Write(site.title);
  out.Write("</a></nav>\n<h1>");
  out.Write(category.name);
  out.Write("</h1>\n<p class=\"board\">");
  out.Write(AdsText(category.ads));
  out.Write(", newest first</p>\n</header>\n<main>\n");
  // A category with no ads still gets its page, with this note.
  if (category.ads == 0) out.Write("<p>No ads in this category today.</p>\n");
}

// The body starts at <h2> and ends with </article>. The matching opening tag is left to
// WriteAdArticle.
void AppendAdArticleBody(std::string& body, const AdView& ad) {
  body += "<h2>";
  body += ad.item;
  body += "</h2>\n<dl>\n";
  Field(body, "Item Cost", ad.cost);
  Field(body, "Date Placed", ad.posted);
  Field(body, "Expires", ad.expires);
  Field(body, "Caller Name", ad.caller);
  Field(body, "Contact Info", ad.contact);
  // Only the origin row is optional. The five rows before it are always written.
  if (!ad.origin.empty()) Field(body, "Ad Origin", ad.origin);
  body += "</dl>\n";
  // An ad with no lines gets no <pre> at all.
  if (!ad.lines.empty()) {
    // The newline after <pre> is dropped by the reader, so a first line
    // that is empty stays.
    body += "<pre>\n";
    for (const std::string& line : ad.lines) {
      body += line;
      body += '\n';
    }
    body += "</pre>\n";
  }
  body += "</article>\n";
}

void WriteAdArticle(OutputFile& out, std::string_view number, bool anchor, std::string_view body) {
  // The caller decides. An id is written only when anchor is set, so two articles that share a
  // number can be given one id between them.
  if (anchor) {
    out.Write("<article id=\"ad-");
    out.Write(number);
    out.Write("\">\n");
  } else {
    out.Write("<article>\n");
  }
  out.Write(body);
}

void EndCategoryPage(OutputFile& out, const SiteText& site) {
  out.Write("</main>\n");
  EndPage(out, site);
}

void WriteIndexPage(OutputFile& out, const SiteText& site,
                    const std::vector<CategoryLink>& categories,
                    const std::vector<AdView>& newest) {
  // The index puts the bare site title in <title>, while category pages prefix it with the
  // category name.
  BeginPage(out, site.title, site);
  out.Write("<header>\n<h1>");
  out.Write(site.title);
  out.Write("</h1>\n<p class=\"board\">");
  WriteBoardAndDate(out, site);
  out.Write("</p>\n</header>\n<main>\n<section>\n<h2>Categories</h2>\n<ul class=\"categories\">\n");
  for (const CategoryLink& category : categories) {
    out.Write("<li><a href=\"" + CategoryPageName(category.number) + "\">");
    out.Write(category.name);
    out.Write("</a> <span class=\"count\">(" + AdsText(category.ads) + ")</span></li>\n");
  }
  out.Write("</ul>\n</section>\n<section>\n<h2>Newest ads</h2>\n");
  if (newest.empty())
    out.Write("<p>No ads today.</p>\n");
  else
    out.Write("<ol class=\"newest\">\n");
  for (const AdView& ad : newest) {
    // The same "category-N.html#ad-NUMBER" link the feed uses.
    out.Write("<li><a href=\"" + CategoryPageName(ad.category) + "#ad-" + ad.number + "\">");
    out.Write(ad.item);
    out.Write("</a> &middot; ");
    out.Write(ad.cost);
    out.Write(" &middot; ");
    out.Write(ad.posted);
    out.Write(" &middot; ");
    // The name is found by number. If no category matches, none is written; if several match, each
    // one's name is written.
    for (const CategoryLink& category : categories)
      if (category.number == ad.category) out.Write(category.name);
    out.Write("</li>\n");
  }
  if (!newest.empty()) out.Write("</ol>\n");
  out.Write("</section>\n</main>\n");
  EndPage(out, site);
}

}  // namespace fm
