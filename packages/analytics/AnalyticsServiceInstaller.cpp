/*
 * Creates and activates the app-metrics SDK object while bindings are being installed, then binds
 * that object, the analytics service, the networks and the event helpers. The order matters for
 * the SDK: it is activated before anything can resolve it, which is why its network has an empty
 * Init.
 */
#include "packages/analytics/AnalyticsServiceInstaller.h"

#include "engine/di/DiError.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/analytics/EventBuffer.h"
#include "packages/analytics/EventFlusher.h"
#include "packages/analytics/IAnalyticsNetwork.h"
#include "sdk/appmetrics/AppMetrica.h"

namespace com::velmoor::analytics {

using engine::di::DiContainer;
using engine::di::DiError;
using sdk::appmetrics::AppMetrica;

AnalyticsServiceInstaller::AnalyticsServiceInstaller(const engine::Json& fields)
    : AppmetrikaApiKey(fields.value("AppmetrikaApiKey", std::string())),
      appmetrikaPrefab(fields.value("appmetrikaPrefab", std::string())) {}

void AnalyticsServiceInstaller::InstallBindings(DiContainer& container) {
    // A directly given template wins, and the resource path is then not loaded at all.
    const engine::GameObject* prefab = appmetrikaTemplate ? appmetrikaTemplate : appmetrikaPrefab.Get();
    if (!prefab)
        throw DiError("AnalyticsServiceInstaller: no app-metrics template at 'resources/" +
                      appmetrikaPrefab.path() + ".json'");
    AppMetrica* appMetrica = container.InstantiatePrefab(*prefab).GetComponentInChildren<AppMetrica>(true);
    if (!appMetrica)
        throw DiError("AnalyticsServiceInstaller: the app-metrics template '" + prefab->name() +
                      "' has no AppMetrica");
    appMetrica->Activate(AppmetrikaApiKey);
    // The binding hands out the instance made above and creates no second one. It holds an
    // engine::Ref instead of a raw pointer to the component.
    container.Bind<AppMetrica>()
        .FromMethod([sdk = engine::Ref<AppMetrica>(appMetrica)](DiContainer&) { return sdk.Get(); })
        .AsSingle()
        .Eager();

    container.Bind<AnalyticsService>()
        .FromNewComponentOnNewGameObject()
        .WithGameObjectName("Analytics Service")
        .AsSingle()
        .WithStartHook();
    // App metrics first, then the social network (their registration ranks).
    container.BindAllImplementationsOf<IAnalyticsNetwork>().AsSingle();
    // Transient, so each resolve yields a separate buffer; code that resolves EventBuffer
    // elsewhere does not see the events a network is holding.
    container.Bind<EventBuffer>().AsTransient();
    container.Bind<EventFlusher>().AsTransient();
}

}  // namespace com::velmoor::analytics
