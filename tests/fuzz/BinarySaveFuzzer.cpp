// libFuzzer target for the binary save reader: whatever bytes sit in "<name>.sav", reading must
// not crash, hang or hit undefined behaviour; a file it accepts is a plain state that writes back
// to the same state; a file it refuses is moved aside byte for byte and never written over.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/Saving/BinarySaveFormat.h"
#include "game/Saving/SaveFile.h"
#include "tests/fuzz/FuzzDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using namespace Kestrow::Saving;

[[noreturn]] void Fail(const char* what) { fuzz::Fail("binary save fuzzer", what); }

using fuzz::Folder;
using fuzz::Read;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzz::StartWith("slot.sav", input);

  engine::LogCapture quiet;
  std::optional<Json> parsed = ParseBinarySave(input);
  SaveRead read = ReadSaveFile(Folder(), "slot", kBinarySaveFormat);
  if (parsed) {
    if (!parsed->is_object() || !IsStorableState(*parsed)) Fail("accepted a state the format cannot hold");
    if (read.from != SaveRead::From::File || read.state != *parsed) Fail("the file read differently");
    std::optional<Json> again = ParseBinarySave(BinarySaveBytes(*parsed));
    if (!again || *again != *parsed) Fail("an accepted state did not write back to itself");
  } else {
    if (!read.state.empty()) Fail("a refused file gave a state");
    if (Read("slot.sav.corrupt-1") != input) Fail("a refused file was not kept aside as it was");
  }
  if (!WriteSaveFile(Folder(), "slot", read.state, kBinarySaveFormat)) Fail("saving after the read failed");
  if (!ParseBinarySave(Read("slot.sav"))) Fail("the game wrote a file it cannot read");
  return 0;
}
