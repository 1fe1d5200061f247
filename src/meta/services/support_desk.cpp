/*
 * Holds the one plugged-in support service and hands out a plain pointer that `Set` and `Reset`
 * invalidate.
 */
#include "meta/services/support_desk.h"

namespace Services {
namespace {
std::unique_ptr<SupportDesk>& Plugged() {
  static std::unique_ptr<SupportDesk> desk;
  return desk;
}
}  // namespace

SupportDesk* SupportDesk::Instance() { return Plugged().get(); }
void SupportDesk::Set(std::unique_ptr<SupportDesk> desk) { Plugged() = std::move(desk); }
void SupportDesk::Reset() { Plugged().reset(); }

}  // namespace Services
