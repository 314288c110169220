#pragma once
// EnvironmentVisualizationSettings: one look of a level, a data asset: the sky material, the fog colour and the
// colour of the walls.
//
// Content (data/environment/<Name>.json):
//   {"type": "EnvironmentVisualizationSettings", "_skybox": {"asset": "SkyDawn"},
//    "_colorFog": [0.98, 0.8, 0.7, 1], "_colorWall": [0.55, 0.42, 0.45, 1]}
#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"
#include "platform/render/material.h"

class EnvironmentVisualizationSettings : public platform::DataAsset {
public:
    static void Reflect(platform::TypeBuilder<EnvironmentVisualizationSettings>& type);

    const platform::Ref<platform::Material>& SkyBox() const { return _skybox; }
    const platform::Color& ColorFog() const { return _colorFog; }
    const platform::Color& ColorWall() const { return _colorWall; }

private:
    platform::Ref<platform::Material> _skybox;
    platform::Color _colorFog{0.5f, 0.5f, 0.5f, 1};
    platform::Color _colorWall{1, 1, 1, 1};
};
