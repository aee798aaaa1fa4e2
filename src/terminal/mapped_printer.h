#pragma once

#include <string>

#include "platform/printer.h"

namespace quorvane {

// One of the destinations LPT1 maps to: a printer that says where its jobs go.
class MappedPrinter : public Printer {
 public:
  // Where the current or last job's bytes went.
  virtual const std::string& destination() const = 0;
  // How the exit summary names where the current or last job went.
  virtual std::string Where() const = 0;

  // Makes the next file of what follows a job that has reached its printer (its large
  // print, its worked solutions). It never fails the job: what it could not make, Where()
  // says.
  virtual void MakeNextExtra() {}
  // The file the next MakeNextExtra makes, as Where() names it; "" when none is left.
  virtual std::string NextExtraFile() const { return ""; }
};

}  // namespace quorvane
