// kestrow: the game in its window, or headless for simulations and screenshots.
#include <SDL.h>  // on phones SDL supplies the real entry point and calls this main

#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kestrow_app::Options options;
  std::string error;
  if (!kestrow_app::ParseOptions(args, options, error)) {
    std::cerr << "kestrow: " << error << "\n\n" << kestrow_app::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << kestrow_app::Usage();
    return 0;
  }
  return kestrow_app::Run(options);
}
