/*
 * Describes three fields by name and looks up the theme in the level set; Init reads themeIndex,
 * so that must be set first.
 */
#include "meta/map/world_map_theme.h"

#include "data/data_container.h"
#include "data/model.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(WorldMapTheme, rt::Component) {
  d.Field("themeIndex", &WorldMapTheme::themeIndex);
  d.Field("topPosition", &WorldMapTheme::topPosition);
  d.Field("bottomPosition", &WorldMapTheme::bottomPosition);
}

void WorldMapTheme::Init() {
  Data::Root* root = DataContainer<Data::Root>::Data();
  theme = root ? root->ThemeAt(themeIndex) : nullptr;
}
