#pragma once
/// What every lesson shot starts from, before it installs its level: the atlases, a fresh
/// preference store, a device in `country` when one is given, the wallet, the texts of `language`,
/// and the lessons plugged in with their statics reset. No level set is held afterwards.
namespace tool {

void PrepareLessonShot(const char* country, const char* language);

}  // namespace tool
