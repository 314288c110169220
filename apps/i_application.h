#pragma once
// IApplication: what every integrated part of the ads and analytics layer is (the ads provider, the event
// loggers). The start-up keeps them in one list for the life of the application.
namespace apps {

class IApplication {
public:
    virtual ~IApplication() = default;
};

}  // namespace apps
