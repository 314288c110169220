#include "apps/layer_run.h"

#include "apps/ads_manager.h"
#include "apps/ads_simulator.h"
#include "apps/adsview/gui_view.h"
#include "apps/apps_integration.h"
#include "apps/events_logger.h"
#include "platform/scene/engine.h"

namespace apps {

LayerRun::~LayerRun() {
    // The provider and loggers go first: their destructors may still send or log.
    ADSManager::EndRun();
    AppsIntegration::EndRun();
    EventsLogger::EndRun();
    ADSSimulator::EndRun();
    adsview::GUIView::EndRun();
}

void LayerRun::TieToCurrentEngine() {
    if (platform::Engine::HasCurrent()) platform::Engine::Current().Service<LayerRun>();
}

}  // namespace apps
