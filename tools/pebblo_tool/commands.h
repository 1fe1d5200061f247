#pragma once
/// The subcommands of pebblo-tool, one file each. Each adds itself to the application and answers
/// what to run once the arguments are parsed; a run answers the process's exit code.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace tool {

struct Command {
  CLI::App* app;
  std::function<int()> run;
};

Command AddShotCommand(CLI::App& app);
Command AddBenchCommand(CLI::App& app);
Command AddContentCommand(CLI::App& app);
Command AddPlaytestCommand(CLI::App& app);
Command AddLevelsCommand(CLI::App& app);
Command AddStripCommand(CLI::App& app);
Command AddMonkeyCommand(CLI::App& app);
/// `levels mutate`, a subcommand of `levels`.
Command AddLevelsMutateCommand(CLI::App& levels);
/// `levels design`, a subcommand of `levels`.
Command AddLevelsDesignCommand(CLI::App& levels);
/// `levels sheet`, a subcommand of `levels`.
Command AddLevelsSheetCommand(CLI::App& levels);
/// `levels plot`, a subcommand of `levels`.
Command AddLevelsPlotCommand(CLI::App& levels);
/// `levels stars`, a subcommand of `levels`.
Command AddLevelsStarsCommand(CLI::App& levels);
/// `levels easy`, a subcommand of `levels`.
Command AddLevelsEasyCommand(CLI::App& levels);

/// Prints "pebblo-tool: <message>" as one line on stderr and answers 1, for failures.
int Fail(const std::string& message);

/// The whole file as it is stored; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Parses the command line and runs its command; answers the exit code.
int RunCli(int argc, char** argv);

}  // namespace tool
