// The static facade of the two-player match.
#include "meta/multiplayer/match.h"

#include "app/debugger.h"

namespace Kestrune::MultiPlayer {

using Kestrune::Diagnostics::Debugger;

namespace {

// Members are destroyed in reverse order, so with impl declared first the subscriptions end before
// the transport they belong to is released.
struct Hooked {
  std::shared_ptr<MatchImplBase> impl;
  rt::Event<const Nrbf::Value&>::Subscription recv, fin;
  rt::Event<bool>::Subscription close;
};

Hooked& Current() {
  static Hooked hooked;
  return hooked;
}

// These events belong to the facade and not to a transport, so subscribers stay attached when
// SetActive swaps one transport for another.
struct Events {
  rt::Event<const Nrbf::Value&> send, recv, fin;
  rt::Event<bool> close;
};

Events& TheEvents() {
  static Events events;
  return events;
}

}  // namespace

void Match::SetActive(std::shared_ptr<MatchImplBase> impl) {
  Debugger::Log("Match.SetActive : " + (impl ? impl->TypeName() : std::string("null")));
  Hooked& h = Current();
  // The old subscriptions end while the old transport is still held; assigning impl first could
  // destroy it beneath them.
  h.recv.Reset();
  h.fin.Reset();
  h.close.Reset();
  h.impl = std::move(impl);
  if (!h.impl) return;
  // The transport's events are passed on to the facade's own. The handlers capture nothing, so
  // they hold no reference to the transport.
  h.recv = h.impl->OnRecv.Subscribe([](const Value& msg) { FireOnRecv(msg); });
  h.fin = h.impl->OnFin.Subscribe([](const Value& msg) { FireOnFin(msg); });
  h.close = h.impl->OnClose.Subscribe([](bool opponent) { FireOnClose(opponent); });
}

MatchImplBase* Match::Active() { return Current().impl.get(); }

std::string Match::TypeName() { return Active() ? Active()->TypeName() : std::string(); }

MatchImplBase* Match::Require(const char* operation) {
  MatchImplBase* impl = Active();
  // Operations that need a transport come through here, so a missing one is reported and the call
  // is then skipped. Plain queries use Active() instead and answer false, null or empty.
  Debugger::Assert(impl != nullptr, std::string("Match.") + operation + " : no active transport");
  return impl;
}

bool Match::IsMaster() { return Active() && Active()->IsMaster(); }
void Match::SetIsMaster(bool master) {
  if (auto* impl = Require("SetIsMaster")) impl->SetIsMaster(master);
}
// The comparison is strict, so the state OPEN itself still gives false.
bool Match::IsOpen() { return Active() && Active()->State() > MatchImplBase::STATE::OPEN; }
// A null pointer means no transport; an empty optional behind a valid pointer means that the
// transport has no user set.
std::optional<Match::User>* Match::Me() { return Active() ? &Active()->Me() : nullptr; }
std::optional<Match::User>* Match::Opponent() { return Active() ? &Active()->Opponent() : nullptr; }

void Match::Open(int gameVariant, MatchImplBase::OpenCallback callback) {
  // Stored before the transport is checked, so the variant is kept even if there is none; Reset
  // sets it back to 0.
  gameVariant_ = gameVariant;
  if (auto* impl = Require("Open")) impl->Open(gameVariant, std::move(callback));
}

void Match::Ready(Value userData, Value pkt, MatchImplBase::ReadyCallback callback) {
  if (auto* impl = Require("Ready")) impl->Ready(std::move(userData), std::move(pkt), std::move(callback));
}

void Match::Send(const Value& msg) {
  auto* impl = Require("Send");
  // OnSend is raised only after the transport has accepted the message, so listeners do not see
  // one that was refused.
  if (!impl || !impl->SendPlay(msg)) return;
  OnSend().Raise(msg);
}

void Match::Fin(const Value& pkt) {
  if (auto* impl = Require("Fin")) impl->Fin(pkt);
}

void Match::ReMatch(bool answer, MatchImplBase::RematchCallback callback) {
  if (auto* impl = Require("ReMatch")) impl->ReMatch(answer, std::move(callback));
}

void Match::Close(bool opponent) {
  if (auto* impl = Require("Close")) impl->Close(opponent);
}

void Match::InitUser() {
  if (auto* impl = Require("InitUser")) impl->InitUser();
}

rt::Event<const Nrbf::Value&>& Match::OnSend() { return TheEvents().send; }
rt::Event<const Nrbf::Value&>& Match::OnRecv() { return TheEvents().recv; }
rt::Event<const Nrbf::Value&>& Match::OnFin() { return TheEvents().fin; }
rt::Event<bool>& Match::OnClose() { return TheEvents().close; }

void Match::Reset() {
  // The transport is unhooked first, so it can no longer raise the facade's events while their
  // subscribers are being cleared.
  SetActive(nullptr);
  Events& e = TheEvents();
  e.send.Clear();
  e.recv.Clear();
  e.fin.Clear();
  e.close.Clear();
  gameVariant_ = 0;
}

}  // namespace Kestrune::MultiPlayer
