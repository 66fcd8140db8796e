#!/usr/bin/env bash
# fmweb's pages in a real browser: headless Chromium loads the index and a
# category page of a sample board (with one hostile ad added), and the test
# checks the DOM the browser built and that nothing was loaded from
# outside: name lookups lead nowhere, a proxy that does not exist takes
# every request, and the browser's network log must show no request made
# for a page. A probe page with outside links shows that the log sees them.
# Skips (status 77) only when chromium is not installed.
set -euo pipefail
if ! command -v chromium >/dev/null 2>&1; then
  echo "chromium is not installed (bash tools/install-deps chromium): browser test skipped"
  exit 77
fi
bin=${FM_BIN_DIR:?FM_BIN_DIR names the built programs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "browser test: $*" >&2; exit 1; }

"$bin/fmsample" "$work/board" --ads 300 --today "$(date +%m-%d-%Y)" >/dev/null
# An ad of category 3 whose texts try markup, a script and an outside
# picture, with code page 437 letters and control bytes.
python3 - "$work/board/FLEAMART.DAT" <<'PY'
import struct, sys
def text(s, width):
    return s.encode('latin-1')[:width].ljust(width, b' ')
lines = [b"<script>document.title='OWNED'+'BY-AD'</script>",
         b"<img src=http://192.0.2.1/ad.png> \xc9\xcd\xcd\xbb Caf\x82 \x1b[2J\x00end",
         b"</pre></article><a href=https://evil.example/>click</a>"]
body = b''.join(l[:75].ljust(75, b' ') for l in lines).ljust(2250, b' ')
record = (struct.pack('<h', 0) + text('Mallory <b>', 25) + struct.pack('<h', 3) +
          text('12-01-2026', 10) + text('"$1" & up', 25) + text('<i>call</i>', 50) +
          text('<u>Hostile item</u>', 30) + body + text('Halcyon-80 BBS', 35) +
          struct.pack('<d', 999999.0) + b'Y' + b' ' * 25 + text('12-31-2099', 10) +
          b' ' * 12 + b'M' + b' ' + b'V30' + b' ' * 95)
assert len(record) == 2585
with open(sys.argv[1], 'ab') as f:
    f.write(record)
PY
summary=$(cd "$work/board" && "$bin/fmweb" --out ../site)
echo "fmweb: $summary"

# browse URL: the DOM Chromium built, on standard output; its network log
# in $work/net.json.
browse() {
  rm -f "$work/net.json"
  timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --disable-extensions --disable-default-apps --user-data-dir="$work/profile" \
    --host-resolver-rules="MAP * ~NOTFOUND" --proxy-server="http://127.0.0.1:9" \
    --log-net-log="$work/net.json" --dump-dom "$1" 2>/dev/null
}
# The requests a page made (the browser's own are left out).
page_requests() {
  grep 'network_isolation_key":"file://' "$work/net.json" | grep -o '"url":"[^"]*"' | sort -u || true
}
has() { grep -qF -- "$2" <<<"$1" || fail "$3: no '$2' in the DOM"; }
lacks() { ! grep -qF -- "$2" <<<"$1" || fail "$3: '$2' in the DOM"; }

cat >"$work/probe.html" <<'HTML'
<!DOCTYPE html><html><body><img src="http://192.0.2.1/x.png">
<link rel="stylesheet" href="https://fonts.example.com/a.css"></body></html>
HTML
browse "file://$work/probe.html" >/dev/null
[ "$(page_requests | wc -l)" -ge 2 ] || fail "the network log shows no request of the probe page"

index=$(browse "file://$work/site/index.html")
[ -z "$(page_requests)" ] || fail "index.html loaded from outside: $(page_requests)"
has "$index" "<h1>Halcyon-80 BBS Swapmarket Ads</h1>" index
has "$index" "Halcyon-80 BBS · ads current on $(date +%m-%d-%Y)" index
has "$index" '<a href="category-1.html">Autos, Trucks &amp; Vans</a>' index
has "$index" '<a href="category-22.html">Miscellaneous</a>' index
has "$index" '<h2>Newest ads</h2>' index
[ "$(grep -c '<li><a href="category-[0-9]*.html">' <<<"$index")" = 22 ] ||
  fail "index: not 22 category links"
lacks "$index" "<script" index

page=$(browse "file://$work/site/category-3.html")
[ -z "$(page_requests)" ] || fail "category-3.html loaded from outside: $(page_requests)"
has "$page" "<h1>Boats, Motors &amp; Trailers</h1>" category
has "$page" "<h2>&lt;u&gt;Hostile item&lt;/u&gt;</h2>" category
has "$page" "&lt;script&gt;document.title='OWNED'+'BY-AD'&lt;/script&gt;" category
has "$page" "&lt;img src=http://192.0.2.1/ad.png&gt; ╔══╗ Café  [2J end" category
has "$page" "<dd>\"\$1\" &amp; up</dd>" category
has "$page" "<dd>Mallory &lt;b&gt;</dd>" category
lacks "$page" "OWNEDBY-AD" category
for element in "<script" "<img" "<u>" "<i>" "<b>" 'href="https:'; do
  lacks "$page" "$element" category
done
# The header's count is the number of ads the browser found on the page.
count=$(grep -o '<p class="board">[0-9]* ads' <<<"$page" | grep -o '[0-9]*')
articles=$(grep -c '<article' <<<"$page")
[ "$count" = "$articles" ] || fail "category-3.html says $count ads, the browser found $articles"
echo "browser test: index and category-3.html ($articles ads) as expected, nothing loaded from outside"
