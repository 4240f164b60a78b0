/*
 * Copies the state of the ad handler to the button; with no handler the button is hidden, just as
 * with no client.
 */
#include "services/RewardedOfferButton.h"

#include "platform/GameObject.h"
#include "services/CourtineHandler.h"

void RewardedOfferButton::Refresh() {
    if (!watch) return;
    const CourtineHandler* ads = CourtineHandler::Instance;
    const bool available = ads && ads->OffersAvailable();
    // Switches the object only on a change, since this runs every frame.
    if (watch->gameObject().activeSelf() != available) watch->gameObject().SetActive(available);
    watch->interactable = available && ads->OfferReady();
}
