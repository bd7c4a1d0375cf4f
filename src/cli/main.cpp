// velk-cli: the program's own logic without its window, for catalogue authors, batch
// work and tests.
#include <iostream>
#include <string_view>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace {

struct Command {
  std::string_view name;
  int (*run)(const velk::cli::Args&, std::ostream&, std::ostream&);
  std::string_view usage;
};

constexpr Command kCommands[] = {
    {"list", velk::cli::ListCommand, "list [--folder DIR]"},
    {"show", velk::cli::ShowCommand,
     "show [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... [FILE.vlk]"},
    {"check", velk::cli::CheckCommand, "check [--folder DIR]"},
    {"save", velk::cli::SaveCommand,
     "save [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... IN.vlk -o OUT.vlk"},
    {"eval", velk::cli::EvalCommand,
     "eval [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... [--design FILE.vlk] SCRIPT..."},
    {"export", velk::cli::ExportCommand,
     "export [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... FILE.vlk -o PAGE"},
    {"books", velk::cli::BooksCommand, "books [--folder DIR] [--use NAME]... [--unuse NAME]..."},
    {"fits", velk::cli::FitsCommand,
     "fits [--folder DIR] [--answer yes|no|cancel]... [--decimal SEP] [FILE.vlk]"},
};

int Usage() {
  std::cerr << "usage: velk-cli COMMAND [OPTIONS]\ncommands:\n";
  for (const Command& command : kCommands) std::cerr << "  velk-cli " << command.usage << '\n';
  return velk::cli::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view name = argv[1];
  const velk::cli::Args args(argv + 2, argv + argc);
  for (const Command& command : kCommands) {
    if (command.name == name) return command.run(args, std::cout, std::cerr);
  }
  return Usage();
}
