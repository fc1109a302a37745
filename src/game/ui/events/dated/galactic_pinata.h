#pragma once

#include "game/data/user/events/so_galactic_pinata.h"
#include "game/ui/events/dated/dated_event.h"

namespace Drovenix::UI {

/// The pinata's task table: seven day pages and eleven chests.
using SOGalacticPinataScreen = EventScreenOf<Brackenspire::Data::User::GalacticPinata, 11>;

struct GalacticPinataFamily {
    using Part = Brackenspire::Data::User::SOGalacticPinata;
    using Task = Brackenspire::Data::User::GalacticPinata;
    using Texts = Brackenspire::Data::User::SOGalacticPinataTexts;
    using Screen = SOGalacticPinataScreen;
    static constexpr const char* partField = "pinata";
    static constexpr const char* popupName = "GalacticPinata";
    static constexpr bool readyBeforeCounter = true;
    static Part& Of(Brackenspire::Data::User::SOUserData& user) { return user.GalacticPinata(); }
    static Event<>& Ready();
};

class GalacticPinataRow final : public EventRowOf<GalacticPinataFamily> {
public:
    static void Describe(Schema<GalacticPinataRow>& schema) { schema.Base<EventRowOf<GalacticPinataFamily>>(); }
};

class GalacticPinataSection final : public EventSectionOf<GalacticPinataFamily> {
public:
    /// Whether this chest has been opened.
    bool IsClaimed() const { return Event() && Flag(*Event()); }
    static void Describe(Schema<GalacticPinataSection>& schema) { schema.Base<EventSectionOf<GalacticPinataFamily>>(); }
};

class GalacticPinataFlag final : public EventDayTab {
public:
    static void Describe(Schema<GalacticPinataFlag>& schema) { schema.Base<EventDayTab>(); }
};

class PinateChallengesSorter final : public EventSorterOf<GalacticPinataFamily> {
public:
    static void Describe(Schema<PinateChallengesSorter>& schema) { schema.Base<EventSorterOf<GalacticPinataFamily>>(); }
};

/// "GalacticPinata": the second week of tasks, with a medal bar too long
/// for the screen that scrolls sideways.
class GalacticPinataPopup final
    : public EventPopupOf<GalacticPinataFamily, GalacticPinataRow, GalacticPinataSection, PinateChallengesSorter> {
public:
    static void Describe(Schema<GalacticPinataPopup>& schema);

private:
    void OnEnable() override;
    void Update() override { RefreshCountDown(); }
    Routine BarToStart();

    Ref<eng::ScrollRect> scroll;
    Ref<eng::RectTransform> scrollContent;
};

/// The pinata's button of the side row, with the tasks waiting.
class GalacticPinataButton final : public EventButtonOf<GalacticPinataFamily> {
public:
    using GalacticPinataReady = Event<>;
    /// A task waits to be claimed: the pending popups queue the event.
    static inline GalacticPinataReady OnGalacticPinataReady;

    void OpenPinata() { Open(); }
    static void Describe(Schema<GalacticPinataButton>& schema);
};

}  // namespace Drovenix::UI
