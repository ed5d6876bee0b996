// VirtualAxis: a named value that on-screen controls may write and others read.
#pragma once

#include <string>
#include <utility>

class VirtualAxis {
 public:
  explicit VirtualAxis(std::string name) : Name(std::move(name)) {}

  const std::string Name;
  float Value = 0;
};
