// velk-cli: the program's own logic without its window, for catalogue authors, batch
// work and tests.
#include <exception>
#include <iostream>
#include <new>
#include <string_view>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace {

// One row of the command table: main compares name with the first argument, Run calls run, and
// usage, which starts with the name again, is printed after "velk-cli ".
struct Command {
  std::string_view name;
  int (*run)(const velk::cli::Args&, std::ostream&, std::ostream&);
  std::string_view usage;
};

// The rows stand in the order that Usage prints them. Each name has to be unique, because main
// stops at the first row that matches.
constexpr Command kCommands[] = {
    {"list", velk::cli::ListCommand, "list [--folder DIR]"},
    {"show", velk::cli::ShowCommand,
     "show [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... [FILE.vlk]"},
    {"check", velk::cli::CheckCommand,
     "check [--folder DIR] [--format text|json] [--werror] [--all] [--designs DIR [--update]] [BOOK.dat...]"},
    {"save", velk::cli::SaveCommand,
     "save [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... IN.vlk -o OUT.vlk"},
    {"eval", velk::cli::EvalCommand,
     "eval [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... [--design FILE.vlk] SCRIPT..."},
    {"export", velk::cli::ExportCommand,
     "export [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... FILE.vlk -o PAGE"},
    {"books", velk::cli::BooksCommand, "books [--folder DIR] [--use NAME]... [--unuse NAME]..."},
    {"fits", velk::cli::FitsCommand,
     "fits [--folder DIR] [--answer yes|no|cancel]... [--decimal SEP] [--sort FIELD [--falling]] [FILE.vlk]"},
    {"compare", velk::cli::CompareCommand,
     "compare [--folder DIR] [--answer yes|no|cancel]... [--decimal SEP] FILE.vlk FILE.vlk..."},
    {"summary", velk::cli::SummaryCommand,
     "summary [--folder DIR] [--answer yes|no|cancel]... [--decimal SEP] [FILE.vlk]"},
    {"explain", velk::cli::ExplainCommand,
     "explain [--folder DIR] [--answer yes|no|cancel]... [--decimal SEP] [FILE.vlk] [FIELD...]"},
};

// The list goes to the error stream, so that standard output stays free of it when a script reads
// it.
int Usage() {
  std::cerr << "usage: velk-cli COMMAND [OPTIONS]\ncommands:\n";
  for (const Command& command : kCommands) std::cerr << "  velk-cli " << command.usage << '\n';
  return velk::cli::kExitUsage;
}

// A command's wrong arguments are answered with its own usage line. No exception leaves
// a command unreported: memory that runs out, or any other failure that nothing
// handled, ends the command with a message and the status of a failure.
int Run(const Command& command, const velk::cli::Args& args) {
  // std::bad_alloc is itself a std::exception, so its handler has to come first; behind the
  // general one it would never be reached.
  try {
    const int status = command.run(args, std::cout, std::cerr);
    // This line follows whatever the command itself wrote: save without -o first says what it
    // takes, then its usage appears.
    if (status == velk::cli::kExitUsage) std::cerr << "usage: velk-cli " << command.usage << '\n';
    return status;
  } catch (const std::bad_alloc&) {
    std::cerr << "velk-cli " << command.name << ": out of memory\n";
  } catch (const std::exception& failure) {
    std::cerr << "velk-cli " << command.name << ": " << velk::EscapeText(failure.what()) << '\n';
  } catch (...) {
    std::cerr << "velk-cli " << command.name << ": an unknown failure\n";
  }
  // Reached only from the handlers, since the try block returns the command's own status.
  return velk::cli::kExitProblems;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a command name there is no argv[1] to view, and argv + 2 would lie beyond the end of
  // the range taken below.
  if (argc < 2) return Usage();
  const std::string_view name = argv[1];
  // The command's name is left out: "velk-cli show a.vlk" has an argc of 3 and passes the single
  // argument a.vlk.
  const velk::cli::Args args(argv + 2, argv + argc);
  for (const Command& command : kCommands) {
    // The match is exact and minds case; a shortened or unknown name ends in the full list.
    if (command.name == name) return Run(command, args);
  }
  return Usage();
}
