#pragma once

#include <string>
#include <vector>

#include "pages/printed_pages.h"

namespace quorvane {

// The pages of a job laid out on A4 and on Letter, as JSON for the page to draw, in
// points from the paper's top-left corner:
// {"a4": {"width": W, "height": H, "fontSize": F, "pages": [[{"x": X, "baseline": B, "text": T}, ...], ...]},
//  "letter": {...}}
// A page that prints nothing is left out.
std::string JobLayoutJson(const std::vector<PrintedPage>& pages);

}  // namespace quorvane
