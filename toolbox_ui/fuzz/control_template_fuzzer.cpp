// 'CNTL' bytes from outside: the template is read or refused, never read past its data.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "toolbox_ui/controls/control_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto* copy = new std::uint8_t[size ? size : 1];
  std::memcpy(copy, data, size);
  ControlTemplate t;
  if (orva_lit_modele_controle(copy, Size(size), &t)) {
    if (std::strlen(t.title) > 255 || std::size_t(kControlTemplateFixedSize) + std::strlen(t.title) > size)
      __builtin_trap();
  }
  delete[] copy;
  return 0;
}
