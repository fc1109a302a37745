/*
 * Builds the screens of a seven-day event from a family type F, which supplies the profile part,
 * the task table, the texts and a few names. The popup copies a model row or chest for each table
 * entry, fills its public fields and calls Setup. A touched row claims through the profile part,
 * pays the reward and redraws itself; the chests, the popup and the side button redraw when the
 * part raises OnClaim. All of them read progress from that shared part and keep no copy, so Setup
 * and the update methods can be repeated at will.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/text.h"
#include "game/common/app_state.h"
#include "game/common/engine.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/records/product.h"
#include "game/data/so_text.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/equipment/item_auto_view.h"
#include "game/ui/events/claims.h"
#include "game/ui/events/dated/event_screen.h"
#include "game/ui/menu/popup_manager.h"

// The screens of the two seven-day events are one family of components,
// written once here over a family that names the event's profile part, its
// task record, texts and task table (`LaunchChallengesFamily`,
// `GalacticPinataFamily`); each event registers its own classes.

namespace Drovenix::UI {

/// Leads the player to a tab of the menu's tab bar, as a go-to button does.
void LoadMenuTab(const std::string& viewEvent);

/// Tasks of one day page that are met and not yet claimed.
template <class F>
int DayNotifications(const typename F::Part& event, const typename F::Screen& screen, int day) {
    // The part knows a task by its day and its place in that day's rows, counted from 0.
    // Reordering a day's rows would pair claimed flags already set with other tasks.
    int count = 0;
    const auto& rows = screen.Rows(day);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!event.IsClaimed(day, static_cast<int>(i)) && event.CanBeClaimed(rows[i].requirement)) ++count;
    return count;
}

/// Tasks that are met and not yet claimed over the days so far; 0 while the
/// event is not running.
template <class F>
int EventNotifications(const typename F::Part& event, const typename F::Screen& screen) {
    if (!event.Active()) return 0;
    int count = 0;
    // Days count from 1. On day 3 this adds days 1 to 3; if the event still counts as active on
    // day 9, the cap keeps the sum to the days the table has.
    for (int day = 1; day <= std::min(event.Day(), F::Screen::Days); ++day)
        count += DayNotifications<F>(event, screen, day);
    return count;
}

/// One task row of a day page: its requirement, how far it is, the medals
/// and reward it pays, and a button that claims it once met or leads to the
/// tab where it is played for until then.
template <class F>
class EventRowOf : public Component {
public:
    using Task = typename F::Task;
    using Product = Brackenspire::Data::Product;

    // BuildPage fills task, reward and goTo on each new row and then calls Setup. Code that
    // changes them later must call Setup again, as nothing watches these fields.
    Task task;
    Product reward;
    std::string goTo = "ToBattle";

    bool IsClaimed() const { return Event() && Event()->IsClaimed(task.day, task.index); }
    bool CanBeClaimed() const { return Event() && Event()->CanBeClaimed(task.requirement); }

    // Redraws the whole row from the profile part, so it can run on every enable and after every
    // claim. Without user data it leaves the row as it is.
    void Setup() {
        typename F::Part* event = Event();
        if (!event) return;
        const bool claimed = IsClaimed();
        const bool claimable = CanBeClaimed();
        const int required = event->Required(task.requirement);
        SetText(medalsText, std::to_string(task.medals));
        SetText(descriptionText, texts ? texts->GetText(task.requirement) : std::string());
        // A met or claimed task is drawn as exactly complete: with 10 required and a progress of
        // 14, a claimable row reads "10 / 10" and its bar is full.
        const bool full = claimed || claimable;
        if (eng::Image* bar = progressAmount.Get())
            bar->SetFillAmount(full ? 1.f : GetFillAmount(event->Percent(task.requirement)));
        SetText(progressText,
                std::to_string(full ? required : event->Progress(task.requirement)) + " / " + std::to_string(required));
        if (ItemAutoView* view = rewardView.Get()) view->Setup(reward);
        SetShown(claimButton, !claimed);
        SetShown(claimedState, claimed);
        // A task of day 5 stays covered while the event is on day 4 and opens on day 5 itself.
        SetShown(locker, event->Day() < task.day);
        // The claim button is hidden by now, so its picture and label no longer matter.
        if (claimed) return;
        if (eng::Image* look = claimButtonImage.Get()) look->sprite = claimable ? completeStatus : incompleteStatus;
        if (texts) SetText(claimButtonText, claimable ? texts->ClaimText() : texts->GoText());
    }

    // Percent is a fraction of 1. No progress gives an empty bar, but anything started shows at
    // least a hundredth: 0.004 becomes 0.01, while 0.5 stays 0.5.
    static float GetFillAmount(float percent) { return percent == 0 ? 0.f : std::max(percent, 0.01f); }
    // Serves as the sort key for EventSorterOf. Claimed rows score 1 just like claimable ones, so
    // the sorter has to tell them apart by itself.
    float GetProgress() const {
        if (IsClaimed() || CanBeClaimed()) return 1.f;
        return Event() ? GetFillAmount(Event()->Percent(task.requirement)) : 0.f;
    }

    void Touch() {
        if (!CanBeClaimed()) {
            GoTo();
            return;
        }
        Claim();
    }
    void Claim() {
        typename F::Part* event = Event();
        // The part's Claim decides whether anything is paid. CanBeClaimed looks at the requirement
        // alone, so the false returned here is what must stop a second payment.
        if (!event || !event->Claim(task)) return;
        Reward();
        Setup();
    }
    void GoTo() {
        // The popup goes first so that it does not cover the tab being opened. A row outside any
        // popup just switches the tab.
        if (auto* popup = Object().template GetInParent<Popup>()) popup->Hide();
        LoadMenuTab(goTo);
    }
    /// The medals were added by the claim; the popup shows them beside the reward.
    void Reward() {
        // Only the reward is paid here. Passing the medal product as well would count the medals
        // twice.
        if (userData) userData->Reward(reward);
        ShowChestPopup({reward, Product(Product::Type::MissionMedal, task.medals)}, false,
                       ChestOpenPopup::ChestType::white);
    }

    static void Describe(Schema<EventRowOf>& schema) {
        schema.Field("medalsText", &EventRowOf::medalsText)
            .Field("descriptionText", &EventRowOf::descriptionText)
            .Field("progressAmount", &EventRowOf::progressAmount)
            .Field("progressText", &EventRowOf::progressText)
            .Field("rewardView", &EventRowOf::rewardView)
            .Field("claimButton", &EventRowOf::claimButton)
            .Field("claimButtonImage", &EventRowOf::claimButtonImage)
            .Field("claimButtonText", &EventRowOf::claimButtonText)
            .Field("completeStatus", &EventRowOf::completeStatus)
            .Field("incompleteStatus", &EventRowOf::incompleteStatus)
            .Field("claimedState", &EventRowOf::claimedState)
            .Field("locker", &EventRowOf::locker)
            .Field("goTo", &EventRowOf::goTo)
            .Field("userData", &EventRowOf::userData)
            .Field("texts", &EventRowOf::texts)
            .Method("Touch", &EventRowOf::Touch)
            .Method("Claim", &EventRowOf::Claim);
    }

private:
    void OnEnable() override { Setup(); }
    // Null until user data is assigned, so each caller checks it before use.
    typename F::Part* Event() const { return userData ? &F::Of(*userData) : nullptr; }
    static void SetText(const Ref<eng::Text>& text, const std::string& value) {
        if (eng::Text* shown = text.Get()) shown->SetText(value);
    }

    Ref<eng::Text> medalsText, descriptionText, progressText, claimButtonText;
    Ref<eng::Image> progressAmount, claimButtonImage;
    Ref<ItemAutoView> rewardView;
    Ref<SceneObject> claimButton, claimedState, locker;
    std::string completeStatus, incompleteStatus;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    typename F::Texts* texts = nullptr;
};

/// One milestone chest of the medal bar: its stretch of the bar fills with
/// the medals, and once they reach its price it shakes until touched. The
/// medals stay.
template <class F>
class EventSectionOf : public Component {
public:
    using Task = typename F::Task;
    using Product = Brackenspire::Data::Product;

    // The popup sets these from the screen's chest table. The index picks this chest's flag in the
    // profile part; start and price are medal totals, and price must be above start because Setup
    // divides by their difference.
    int index = 0;
    int start = 0;
    int price = 100;
    std::vector<Product> rewards;

    bool CanBeClaimed() const {
        const typename F::Part* event = Event();
        return event && !Flag(*event) && event->Medals() >= price;
    }

    void Setup() {
        typename F::Part* event = Event();
        if (!event) return;
        const bool claimed = Flag(*event);
        const int medals = event->Medals();
        // With start 100 and price 200, 150 medals fill half. 60 medals give -0.4 and 260 give
        // 1.6, which the clamp turns into an empty and a full stretch, so neighbouring chests form
        // one continuous bar.
        const float fill = static_cast<float>(medals - start) / static_cast<float>(price - start);
        if (eng::Image* image = bar.Get()) image->SetFillAmount(std::clamp(fill, 0.f, 1.f));
        // A chest picture takes precedence. Only a section without one falls back to the preview,
        // which shows just the first reward of the list.
        if (eng::Image* image = chest.Get())
            image->sprite = claimed ? openedChest : closedChest;
        else if (ItemAutoView* view = preview.Get(); view && !rewards.empty())
            view->Setup(rewards.front());
        SetClaimableEffects(claimed, medals);
        SetShown(claimedMark, claimed);
        if (eng::Text* text = priceText.Get()) text->SetText(std::to_string(price));
    }

    void Claim() {
        typename F::Part* event = Event();
        if (!CanBeClaimed() || !event) return;
        // Marked before anything is paid, so a second touch or a refresh set off by the reward
        // already finds the chest taken, and the Setup below draws it as claimed.
        event->Chests()[static_cast<std::size_t>(index)] = true;
        Reward();
        Setup();
    }
    void OnPreviewTouched(ItemAutoView&) { Claim(); }
    void Reward() {
        if (userData) userData->Reward(rewards);
        ShowChestPopup(rewards, false, ChestOpenPopup::ChestType::white);
    }
    // Which task was claimed does not matter: any claim can raise the medal total that the bar and
    // the price check depend on.
    void OnClaim(const Task&) { Setup(); }

    void SetClaimableEffects(bool claimed, int medals) {
        SceneObject* target = Target();
        SceneObject* shine = glow ? &glow->Object() : nullptr;
        if (claimed) {
            StopEffects();
            SetShown(shine, false);
            return;
        }
        const bool claimable = medals >= price;
        // Starts the effects when the chest becomes claimable. While the bloom runs, further
        // refreshes leave both tweens alone instead of restarting them from the beginning.
        if (claimable && !bloom.IsActive()) {
            if (target) shake = ClaimShake(*target);
            if (shine) bloom = GlowBloom(*shine);
        } else if (!claimable && bloom.IsActive()) {
            StopEffects();
        }
        SetShown(shine, claimable);
    }

    static void Describe(Schema<EventSectionOf>& schema) {
        schema.Field("index", &EventSectionOf::index)
            .Field("start", &EventSectionOf::start)
            .Field("price", &EventSectionOf::price)
            .Field("bar", &EventSectionOf::bar)
            .Field("glow", &EventSectionOf::glow)
            .Field("chest", &EventSectionOf::chest)
            .Field("closedChest", &EventSectionOf::closedChest)
            .Field("openedChest", &EventSectionOf::openedChest)
            .Field("priceText", &EventSectionOf::priceText)
            .Field("preview", &EventSectionOf::preview)
            .Field("claimedMark", &EventSectionOf::claimedMark)
            .template FieldAs<EventRewards>("rewards", &EventSectionOf::rewards)
            .Field("userData", &EventSectionOf::userData)
            .Method("Claim", &EventSectionOf::Claim);
    }

protected:
    typename F::Part* Event() const { return userData ? &F::Of(*userData) : nullptr; }
    bool Flag(const typename F::Part& event) const {
        const auto& flags = event.Chests();
        return static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
    }

private:
    void OnEnable() override {
        if (typename F::Part* event = Event())
            subscriptions += event->OnClaim.Subscribe(this, &EventSectionOf::OnClaim);
        if (ItemAutoView* view = preview.Get()) {
            // The callback holds a reference, not a bare this, so a touch that arrives after the
            // section is gone resolves to null and does nothing.
            Ref<EventSectionOf> self(this);
            view->OnTouch = [self](ItemAutoView& touched) {
                if (EventSectionOf* section = self.Get()) section->OnPreviewTouched(touched);
            };
        }
        // Catches up with medals and claims that changed while the section was disabled and heard
        // no events.
        Setup();
    }
    void OnDisable() override {
        subscriptions.Clear();
        // The preview has a single touch slot, which OnEnable fills by assignment; it is emptied
        // here so a disabled section no longer claims.
        if (ItemAutoView* view = preview.Get()) view->OnTouch = nullptr;
        StopEffects();
    }
    // Follows the same order as Setup, picture before preview, so that what shakes is what is
    // drawn.
    SceneObject* Target() const {
        if (eng::Image* image = chest.Get()) return &image->Object();
        if (ItemAutoView* view = preview.Get()) return &view->Object();
        return nullptr;
    }
    void StopEffects() { StopClaimEffects(shake, bloom, Target(), glow ? &glow->Object() : nullptr); }

    Ref<eng::Image> bar, glow, chest;
    std::string closedChest, openedChest;
    Ref<eng::Text> priceText;
    Ref<ItemAutoView> preview;
    /// Shown over a prize once taken, where no opened chest says so.
    Ref<SceneObject> claimedMark;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Tween shake, bloom;
    eng::Subscriptions subscriptions;
};

/// A day tab of an event popup: raised and tinted while its page shows,
/// locked before its day, marked while a task of its day waits.
class EventDayTab : public Component {
public:
    void SetSelected(bool selected);
    void SetLocker(bool locked) { SetShown(locker, locked); }
    void SetNotification(bool notify) { SetShown(notification, notify); }

    static void Describe(Schema<EventDayTab>& schema);

private:
    Ref<eng::Image> background;
    Ref<SceneObject> locker, notification;
    Color selectedColor = Color::White();
    Color unselectedColor = Color::White();
    float selectedScale = 1.1f;
};

/// Orders the rows of a day page when it shows: met tasks first, then the
/// others by progress, the claimed ones last.
template <class F>
class EventSorterOf : public Component {
public:
    std::vector<Ref<EventRowOf<F>>> rows;

    void Sort() {
        std::vector<EventRowOf<F>*> live;
        for (const auto& row : rows)
            if (EventRowOf<F>* found = row.Get()) live.push_back(found);
        // Stable, and rows itself is never reordered, so tasks with equal progress keep the order
        // of the task table each time the page is sorted.
        std::stable_sort(live.begin(), live.end(),
                         [](auto* a, auto* b) { return a->GetProgress() > b->GetProgress(); });
        for (std::size_t i = 0; i < live.size(); ++i) live[i]->Object().SetSiblingIndex(static_cast<int>(i));
        // Claimed rows scored 1 and now stand among the met ones. Sending them to the end one
        // after another, in sorted order, keeps their order among themselves.
        for (EventRowOf<F>* row : live)
            if (row->IsClaimed()) row->Object().SetAsLastSibling();
    }

    static void Describe(Schema<EventSorterOf>& schema) { schema.Field("rows", &EventSorterOf::rows); }

private:
    // Sorts again each time the page shows, since progress may have moved meanwhile. On a page
    // still being built the list is empty, so BuildPage calls Sort once the rows are in.
    void OnEnable() override { Sort(); }
};

/// The popup of a seven-day event: the time left, the medals and their
/// chests, seven day tabs and the task page of the selected day, built from
/// the event's task table.
template <class F, class Row, class Section, class Sorter>
class EventPopupOf : public Component {
public:
    using Task = typename F::Task;

    int Notifications() const { return Event() && screen ? EventNotifications<F>(*Event(), *screen) : 0; }

    /// The day last selected in this kind of event, kept for the next popup while the game runs.
    static int& SelectedDay() { return Drovenix::AppState::Get().datedEventDays[typeid(EventPopupOf)]; }

    void SelectDay(int day) {
        typename F::Part* event = Event();
        // A day that is not open yet or lies outside the table changes nothing: the current page
        // stays and the stored day is kept.
        if (!event || day > event->Day() || day < 1 || day > F::Screen::Days) return;
        SelectedDay() = day;
        for (int i = 1; i <= F::Screen::Days; ++i) {
            SceneObject* page = Page(i);
            // Filled before it is shown, so the page never appears without its rows. The other
            // pages are hidden in the same pass, which leaves one day visible.
            if (i == day && page) BuildPage(i);
            SetShown(page, i == day);
            if (EventDayTab* tab = Tab(i)) tab->SetSelected(i == day);
        }
    }
    void UpdateMedals() {
        if (eng::Text* text = medals.Get(); text && Event()) text->SetText(std::to_string(Event()->Medals()));
    }
    void UpdateFlagsNotifications() {
        typename F::Part* event = Event();
        if (!event || !screen) return;
        for (int i = 1; i <= F::Screen::Days; ++i)
            if (EventDayTab* tab = Tab(i))
                tab->SetNotification(i <= event->Day() && DayNotifications<F>(*event, *screen, i) > 0);
    }
    void SetFlagsLocker() {
        typename F::Part* event = Event();
        if (!event) return;
        for (int i = 1; i <= F::Screen::Days; ++i)
            if (EventDayTab* tab = Tab(i)) tab->SetLocker(i > event->Day());
    }
    void ScrollToTop() {
        // A normalized position of 1 is the top of a vertical scroll view, and 0 the bottom.
        for (const auto& page : days)
            if (eng::ScrollRect* scroll = page.Get()) scroll->SetVerticalNormalizedPosition(1);
    }
    void RefreshCountDown() {
        typename F::Part* event = Event();
        eng::Text* text = countDown.Get();
        if (!event || !text) return;
        // The end lies a full number of days after the unlock: with seven days, an event unlocked
        // on a Monday at noon runs out the next Monday at noon. Within this class only OnEnable
        // calls this, so the text does not tick by itself.
        const TimeSpan left = event->UnlockDate().AddDays(F::Screen::Days) - OnlineDateTime::Now();
        text->SetText(CountdownText(Brackenspire::Data::SOText::Of(eventEnds), left));
    }
    void OnClaim(const Task&) {
        UpdateMedals();
        UpdateFlagsNotifications();
    }
    void OnDayEnds() {
        // The new day opens another tab, whose tasks may already be met, so the locks and the
        // marks are both refreshed.
        SetFlagsLocker();
        UpdateFlagsNotifications();
    }

    static void Describe(Schema<EventPopupOf>& schema) {
        // The field name comes from the family, so the same template binds to whichever profile
        // part its event uses.
        schema.Field(F::partField, &EventPopupOf::event)
            .Field("screen", &EventPopupOf::screen)
            .Field("medals", &EventPopupOf::medals)
            .Field("countDown", &EventPopupOf::countDown)
            .Field("flags", &EventPopupOf::flags)
            .Field("days", &EventPopupOf::days)
            .Field("row", &EventPopupOf::row)
            .Field("section", &EventPopupOf::section)
            .Field("chestBar", &EventPopupOf::chestBar)
            .Field("eventEnds", &EventPopupOf::eventEnds)
            .Method("SelectDay", &EventPopupOf::SelectDay);
    }

protected:
    typename F::Part* Event() const { return event; }
    void Awake() override {
        // Done here and not in OnEnable, as every call adds a new set of chests to the bar.
        BuildChests();
        if (event && event->Day() <= F::Screen::Days) SelectDay(event->Day());
    }
    void OnEnable() override {
        if (event) subscriptions += event->OnClaim.Subscribe(this, &EventPopupOf::OnClaim);
        subscriptions += OnlineDateTime::OnDayEnds.Subscribe(this, &EventPopupOf::OnDayEnds);
        SetFlagsLocker();
        UpdateMedals();
        UpdateFlagsNotifications();
        // Nothing stored yet reads as a value below 2 and leads to day 1. If SelectDay refuses the
        // stored day, the pages stay as they were.
        SelectDay(SelectedDay() < 2 ? 1 : SelectedDay());
        ScrollToTop();
        RefreshCountDown();
    }
    void OnDisable() override { subscriptions.Clear(); }
    std::vector<Ref<Section>> sections;

private:
    SceneObject* Page(int day) const {
        // Day 1 is entry 0. Day 0 would turn -1 into a huge unsigned number, which fails the
        // bounds check and yields null.
        const auto i = static_cast<std::size_t>(day - 1);
        eng::ScrollRect* scroll = i < days.size() ? days[i].Get() : nullptr;
        return scroll ? &scroll->Object() : nullptr;
    }
    EventDayTab* Tab(int day) const {
        const auto i = static_cast<std::size_t>(day - 1);
        return i < flags.size() ? flags[i].Get() : nullptr;
    }

    /// A page's rows are made the first time it shows.
    void BuildPage(int day) {
        const auto i = static_cast<std::size_t>(day - 1);
        eng::ScrollRect* scroll = i < days.size() ? days[i].Get() : nullptr;
        eng::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
        const Row* model = row.Get();
        // The page is marked as built only once all its pieces are there, so one that lacked its
        // model or content is tried again the next time it is selected.
        if (!content || !model || !screen || built[i]) return;
        built[i] = true;
        // Sits on the object that holds the rows, so it is enabled along with the page and sorts
        // the rows on later visits.
        Sorter& sorter = content->Object().template Add<Sorter>();
        const auto& rows = screen->Rows(day);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // The fields must be set before Setup, which draws from them. The index k has to match
            // the row's place in the table, since the claimed flags go by it.
            Row& made = Instantiate(*model, &content->Object());
            made.task = screen->TaskOf(day, static_cast<int>(k));
            made.reward = rows[k].reward;
            made.goTo = rows[k].goTo;
            made.Setup();
            sorter.rows.push_back(&made);
        }
        sorter.Sort();
        // Comes after the sort, because the rows' sibling order decides where the layout puts
        // them.
        LayoutRebuilder::RebuildNow(*content);
    }

    void BuildChests() {
        SceneObject* bar = chestBar.Get();
        const Section* model = section.Get();
        if (!bar || !model || !screen) return;
        const auto& chests = screen->Chests();
        for (std::size_t k = 0; k < chests.size(); ++k) {
            Section& made = Instantiate(*model, bar);
            // The place in the table doubles as the index of the claimed flag, so changing the
            // order of the chests would shift which ones count as taken.
            made.index = static_cast<int>(k);
            made.start = chests[k].start;
            made.price = chests[k].price;
            made.rewards = chests[k].rewards;
            made.Setup();
            sections.push_back(&made);
        }
        LayoutRebuilder::RebuildNow(RectOf(*bar));
    }

    typename F::Part* event = nullptr;
    typename F::Screen* screen = nullptr;
    Ref<eng::Text> medals, countDown;
    std::vector<Ref<EventDayTab>> flags;
    std::vector<Ref<eng::ScrollRect>> days;
    Ref<Row> row;
    Ref<Section> section;
    Ref<SceneObject> chestBar;
    Brackenspire::Data::SOText* eventEnds = nullptr;
    // One slot per day page, indexed by day - 1 with no check of its own. It relies on SelectDay's
    // range check and on the table having no more than seven days.
    std::array<bool, 7> built{};
    eng::Subscriptions subscriptions;
};

/// The side button of a seven-day event, with the number of tasks waiting.
template <class F>
class EventButtonOf : public Component {
public:
    using Task = typename F::Task;

    void CheckNotifications() {
        eng::Text* label = notificationCounter.Get();
        // The number's parent is the badge, so hiding it takes the background and the number away
        // together.
        SceneObject* badge = label ? label->Object().Parent() : nullptr;
        const int waiting = event && screen ? EventNotifications<F>(*event, *screen) : 0;
        SetShown(badge, waiting > 0);
        if (waiting < 1) return;
        // Raised only while at least one task waits. The family fixes at compile time whether its
        // listeners run before or after the counter text is written, and exactly one of the two
        // calls is compiled in.
        if constexpr (F::readyBeforeCounter) F::Ready()();
        if (label) label->SetText(std::to_string(waiting));
        if constexpr (!F::readyBeforeCounter) F::Ready()();
    }
    void OnClaim(const Task&) { CheckNotifications(); }
    void Open() { PopupManager::Show(Popups::Get(F::popupName)); }

    static void Describe(Schema<EventButtonOf>& schema) {
        schema.Field(F::partField, &EventButtonOf::event)
            .Field("screen", &EventButtonOf::screen)
            .Field("notificationCounter", &EventButtonOf::notificationCounter);
    }

private:
    void OnEnable() override {
        // A new day can open tasks that are already met, and a claim takes one away, so the count
        // follows both events. The direct call below covers what happened while the button was
        // disabled.
        subscriptions += OnlineDateTime::OnDayEnds.Subscribe(this, &EventButtonOf::CheckNotifications);
        if (event) subscriptions += event->OnClaim.Subscribe(this, &EventButtonOf::OnClaim);
        CheckNotifications();
    }
    void OnDisable() override { subscriptions.Clear(); }

    typename F::Part* event = nullptr;
    typename F::Screen* screen = nullptr;
    Ref<eng::Text> notificationCounter;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
