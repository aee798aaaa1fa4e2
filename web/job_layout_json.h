#pragma once

#include <string>
#include <vector>

#include "pages/page_layout.h"
#include "pages/printed_pages.h"

namespace quorvane {

// The pages of a job laid out on `paper`, as JSON for the page to draw, in points from
// the paper's top-left corner; a page that prints nothing is left out:
// {"title": "LINEAR EQUATIONS - WHOLE ROOTS, sheet 537", "width": W, "height": H, "fontSize": F,
//  "pages": [[{"x": X, "baseline": B, "text": T}, ...], ...]}
std::string JobLayoutJson(const std::vector<PrintedPage>& pages, PaperSize paper);

// One placed page as in "pages" above: [{"x": X, "baseline": B, "text": T}, ...].
void AppendPageJson(std::string& json, const PlacedPage& page);

}  // namespace quorvane
