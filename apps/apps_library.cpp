#include "apps/apps_library.h"

#include "apps/adsview/gui_box.h"
#include "apps/adsview/gui_button.h"
#include "apps/adsview/gui_text.h"
#include "apps/apps_integration.h"
#include "apps/apps_settings.h"
#include "platform/content/registration.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"

namespace gripling {

void RegisterAppsLibrary(platform::Registration& registration) {
    registration.Type<apps::adsview::GUIBox>("GUIBox");
    registration.Type<apps::adsview::GUIButton>("GUIButton");
    registration.Type<apps::adsview::GUIText>("GUIText");
    registration.Type<apps::ADSInfo>("ADSInfo");
    registration.Type<apps::AppsSettings>("AppsSettings");
    // Run by the engine after its first scene has loaded. A failed start-up is one error line: the game goes on
    // without ads and analytics rather than dying at start.
    registration.Setup().startupHooks.push_back([] {
        try {
            apps::AppsIntegration::AutoInitialize();
        } catch (const std::exception& error) {
            platform::log::Error("AppsIntegration.AutoInitialize: " + platform::DescribeFailure(error));
        }
    });
}

}  // namespace gripling
