#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace quorvane {

struct CupsJob {
  std::string queue;
  int id;
};

// Sends the PDF read from `pdf_fd` to a CUPS queue (none: the default destination) of the
// server libcups finds (CUPS_SERVER, client.conf), and follows the job until the printer
// has taken it, for at most `follow_limit`. Throws PrinterFailure: "Device unavailable"
// for a queue that does not exist, rejects jobs or is stopped, or a server that cannot
// be reached; "Device fault" for a job that is held, canceled or aborted; "Device
// timeout" for a job still waiting after the limit. Each names the queue and gives CUPS'
// own reason; a job left in the queue is named by its id.
CupsJob SubmitPdfToCups(const std::optional<std::string>& queue, int pdf_fd, const std::string& document_name,
                        const std::string& title, std::chrono::milliseconds follow_limit);

}  // namespace quorvane
