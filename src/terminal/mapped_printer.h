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

  // Makes what follows a job that has reached its printer (its worked solutions). It
  // never fails the job: what it could not make, Where() says.
  virtual void MakeExtras() {}
  // The file MakeExtras makes, as Where() names it; "" when it makes none.
  virtual std::string ExtraFile() const { return ""; }
};

}  // namespace quorvane
