/*
 * Lets a driver run a fixed set of game operations by class and method name, and reads a few
 * values of the running game for element queries. CallStatic searches the table, Arguments turns
 * the request's members into texts, and the entry's function calls the game and turns the result
 * into text. Property and Method0 serve a component that was already found; an empty optional from
 * them sends the element code on to the component's own type description.
 */
#include "automation/game_registry.h"

#include <functional>
#include <stdexcept>

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "automation/reply.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/elements/panel_definition.h"
#include "match/engine/game_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/core/value.h"
#include "runtime/store/prefs.h"

namespace Automation {
namespace {

using Args = std::vector<std::optional<std::string>>;
using Kestrune::Diagnostics::Debugger;

// One callable entry. The names are views that own nothing, so they must point at text that lives
// as long as the table, as string literals do.
struct Operation {
  std::string_view className;
  std::string_view method;
  std::size_t params;  // all of them texts
  std::function<std::string(const Args&)> call;
};

// A missing argument reads as an empty text.
const std::string& Arg(const Args& args, std::size_t i) {
  // Static because a reference to it is returned and must stay valid after the call.
  static const std::string empty;
  return i < args.size() && args[i] ? *args[i] : empty;
}

std::string NameOf(rt::Object* o) { return o ? o->Name() : std::string(); }

int ToInt(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    // std::stoi throws one type for text without a number and another for a number out of range;
    // both become this one error, which carries the text.
    throw std::invalid_argument("not a whole number: " + text);
  }
}

// The running game: the first active `GameManager`.
GameManager& Game() {
  // Inactive or disabled managers are skipped, so one that is loaded but switched off does not
  // count as a game.
  for (GameManager* g : rt::Engine::FindAll<GameManager>())
    if (g->IsActiveAndEnabled()) return *g;
  throw std::runtime_error("no game is running");
}

// The board as ToString gives it, but a full row for each: '9' where there is no cell, '.' for a
// cell that holds no piece (a blocker's, or one emptied), so that a driver knows which cell is which.
std::string Cells(const GameManager& g) {
  std::string text;
  // Rows go from the highest y down, so the first line of the text is the top row.
  for (int32_t y = GameManager::HEIGHT - 1; y >= 0; --y) {
    for (int32_t x = 0; x < GameManager::WIDTH; ++x) {
      Board* bd = g.Item(x, y);
      // A missing board item and one whose panel is an "EmptyPanel" both count as no cell. A hole,
      // a piece of color 3 and an emptied cell in a row read "93.".
      if (!bd || (bd->PND() && bd->PND()->Type().Name() == "EmptyPanel"))
        text += '9';
      else if (bd->IsFilled())
        text += std::to_string(bd->ColorIndex());
      else
        text += '.';
    }
    text += '\n';
  }
  return text;
}

std::string GameState(const GameManager& g) { return std::string(Name(g.State())); }

const std::vector<Operation>& Table() {
  // Built on the first call and constant after that. A new entry must state as many parameters as
  // its function reads, because Arguments fetches no more than that, and an index past the end
  // reads as empty.
  static const std::vector<Operation> table = {
      {"Scene", "ChangeTo", 1, [](const Args& a) { return ::Scene::ChangeTo(Arg(a, 0)), std::string(); }},
      {"Scene", "ShowPopup", 1, [](const Args& a) { return TrueFalse(::Scene::ShowPopup(Arg(a, 0))); }},
      {"Scene", "ClosePopup", 1, [](const Args& a) { return TrueFalse(::Scene::ClosePopup(Arg(a, 0))); }},
      {"Scene", "CurrentScene", 0, [](const Args&) { return NameOf(::Scene::CurrentScene()); }},
      {"Scene", "CurrentPopup", 0, [](const Args&) { return NameOf(::Scene::CurrentPopup()); }},
      {"Scene", "IsPopupOpen", 0, [](const Args&) { return TrueFalse(::Scene::IsPopupOpen()); }},
      {"Wallet", "GetItemCount", 1,
       [](const Args& a) { return std::to_string(Kestrune::Wallet::GetItemCount(Arg(a, 0))); }},
      {"Wallet", "Gain", 3,
       [](const Args& a) {
         // Gain's result, if any, is dropped by the comma and an empty text is answered. The
         // amount is parsed before Gain is called, so a missing or unreadable "p2" throws and
         // nothing is gained.
         return Kestrune::Wallet::Gain(Arg(a, 0), ToInt(Arg(a, 1)), Arg(a, 2)), std::string();
       }},
      // A text of the preference store as the game holds it this frame ("" when missing), read only:
      // what a kill must not lose.
      {"Prefs", "GetString", 1, [](const Args& a) { return rt::Prefs::Get().GetString(Arg(a, 0)); }},
      {"GameManager", "State", 0, [](const Args&) { return GameState(Game()); }},
      {"GameManager", "Score", 0, [](const Args&) { return std::to_string(Game().Score()); }},
      {"GameManager", "Moves", 0, [](const Args&) { return std::to_string(Game().Moves()); }},
      {"GameManager", "ToString", 0, [](const Args&) { return Game().ToString(); }},
      {"GameManager", "Cells", 0, [](const Args&) { return Cells(Game()); }},
      // The frame loop's own count and game time: how far the game has got, whatever its pace.
      {"Time", "Frame", 0, [](const Args&) { return std::to_string(rt::time::Frame()); }},
      {"Time", "Now", 0, [](const Args&) { return fmt::format("{:.3f}", rt::time::Now()); }},
  };
  return table;
}

}  // namespace

std::vector<std::optional<std::string>> GameRegistry::Arguments(const rt::Value& params, std::size_t count) {
  // Every slot starts without a value and keeps its position: with a count of 3 and only "p1" and
  // "p3" sent, the second stays empty and the third is not moved up.
  std::vector<std::optional<std::string>> args(count);
  for (std::size_t i = 0; i < count; ++i)
    if (const rt::Value* p = params.Find("p" + std::to_string(i + 1)))
      args[i] = p->IsString() ? *p->AsString() : p->ToString();
  return args;
}

std::string GameRegistry::CallStatic(std::string_view className, std::string_view method,
                                     const rt::Value& params) {
  // Remembers whether the class matched at all, so the error can tell a wrong class from a wrong
  // method.
  bool classFound = false;
  for (const Operation& op : Table()) {
    if (op.className != className) continue;
    classFound = true;
    // The first match wins, so a class and method pair must stand in the table once. Members
    // beyond the entry's parameter count are ignored.
    if (op.method == method) return op.call(Arguments(params, op.params));
  }
  std::string message =
      classFound ? "method not found : " + std::string(method) : "type not found : " + std::string(className);
  Debugger::Assert(false, message);
  throw std::runtime_error(message);
}

std::optional<std::string> GameRegistry::Property(rt::Component& c, std::string_view name) {
  // Any other component type, or another name, falls through to the empty optional.
  if (auto* g = dynamic_cast<GameManager*>(&c)) {
    if (name == "State") return GameState(*g);
    if (name == "Score") return std::to_string(g->Score());
    if (name == "Moves") return std::to_string(g->Moves());
  }
  return std::nullopt;
}

std::optional<std::string> GameRegistry::Method0(rt::Component& c, std::string_view name) {
  // The cast and the name must both fit; the game's text is the same one the table's "ToString"
  // entry gives.
  if (auto* g = dynamic_cast<GameManager*>(&c); g && name == "ToString") return g->ToString();
  return std::nullopt;
}

std::vector<std::string> GameRegistry::Operations() {
  std::vector<std::string> out;
  // Gives names such as "Scene.ChangeTo", without parameter counts.
  for (const Operation& op : Table()) out.push_back(std::string(op.className) + "." + std::string(op.method));
  return out;
}

}  // namespace Automation
