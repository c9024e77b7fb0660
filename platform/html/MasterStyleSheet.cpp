#include "platform/html/MasterStyleSheet.h"

#include <litehtml.h>

namespace platform::html {

namespace {

// Written for the elements of our pages and of the markup the program generates; values from
// CSS 2.1's sample style sheet where it has them. Engine elements: `include` (its content is
// the included markup), `popup` (hidden until a behaviour shows it, then out of the flow and
// above the rest), `frame` (a block).
constexpr const char* kMasterStyleSheet = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3,
h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, section, header, footer, nav,
article, aside { display: block }
head, script, style, title, link, meta, popup { display: none }
html { color: black }
body { margin: 8px }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold }
p, blockquote, ul, ol, dl, fieldset { margin: 1.12em 0 }
b, strong, th { font-weight: bold }
i, em, cite, var, address { font-style: italic }
pre, code, kbd, samp, tt { font-family: monospace; white-space: pre }
center { text-align: center }
a:link, a { color: #0000ee; text-decoration: underline; cursor: pointer }
table { display: table; border-collapse: separate; border-spacing: 2px }
table[border] { border: 1px outset gray }
table[border] td, table[border] th { border: 1px inset gray }
tr { display: table-row }
thead { display: table-header-group }
tbody { display: table-row-group }
tfoot { display: table-footer-group }
td, th { display: table-cell; padding: 1px; vertical-align: inherit }
th { text-align: center }
caption { display: table-caption; text-align: center }
hr { border: 1px inset gray; margin: .5em auto }
img { display: inline-block }
br { display: block }
ul, ol { padding-left: 40px }
ul { list-style-type: disc }
ol { list-style-type: decimal }
li { display: list-item }
ul ul, ol ul { list-style-type: circle }
button { display: inline-block; border: 1px solid #707070; background-color: #e1e1e1; padding: 2px 6px; cursor: pointer }
include { display: inline }
span { display: inline }
popup:popup-open { display: block; position: absolute; z-index: 10000; background-color: white;
    border: 1px solid #808080 }
)";

}

litehtml::context& ThreadLayoutContext()
{
    thread_local litehtml::context context = [] {
        litehtml::context made;
        made.load_master_stylesheet(kMasterStyleSheet);
        return made;
    }();
    return context;
}

}
