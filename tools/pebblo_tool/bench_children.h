#pragma once
/// Parts of `pebblo-tool bench` that must run in a process of their own: a memory figure that
/// nothing else may have raised, a window that nothing else may share, and games on several cores
/// at once. Each child sends back named numbers.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tool {

using Readings = std::map<std::string, double>;

/// Runs `work(i)` for i in 0 .. `count` - 1, each in a child process of this one, all at the same
/// time; answers each child's readings, or nothing for a child that failed or died. Call it before
/// this process starts SDL or any thread.
std::vector<std::optional<Readings>> InChildren(int count, const std::function<Readings(int)>& work);

/// One child: `InChildren(1, ...)`.
std::optional<Readings> InChild(const std::function<Readings()>& work);

/// Peak resident memory of this process so far, in MiB.
double PeakMiB();

}  // namespace tool
