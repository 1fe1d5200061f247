#pragma once
/// The game-wide progress record (`Data::GameData`) as the economy floor reads and writes it, and
/// the last level that the lobby and the play screen share.
///
/// Both come from the level set in play. Without a set (nothing could be loaded) the record reads
/// as a fresh one, and writing it logs an error and stores nothing.
namespace Data {
struct GameDataRecord;
}

namespace Economy {

/// The record of the set in play; null, after an error line, without a set.
Data::GameDataRecord* GameRecord();
/// Writes the record to the preference store (see `ContextHolder::SaveContext`).
void SaveGameRecord();

/// `isPlaying`: a level is in progress, so a life is owed if it is left or the app dies.
bool IsPlaying();
/// Sets or clears `isPlaying` and saves the record.
void SetPlaying(bool playing);

/// The global number of the last level that can be played: the number of levels in the set, at most
/// `DirectorStatics::DEPLOY_MaxPlayLevel` (0 without a set).
int LastPlayableLevel();

}  // namespace Economy
