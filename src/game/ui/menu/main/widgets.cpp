/*
 * Small menu widgets that share no state with each other: a switch, a text cleaner, a row of
 * pages, and a picture and a wording picked by platform. The pager separates choice from motion:
 * its buttons only change the index, and the per-frame update then slides the row towards the
 * position derived from that index. Its layout group, looked up on waking, must exist before it
 * listens or moves. The platform widgets choose once, on waking.
 */
#include "game/ui/menu/main/widgets.h"

#include <algorithm>
#include <regex>

#include "engine/audio/audio_source.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/text.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<UIToggle, InputValidator, Slideshow, PlatformImage, PlatformText>();
using Brackenspire::Vantorel::SOVantorelVersionChecker;
}  // namespace

void UIToggle::Describe(Schema<UIToggle>& schema) {
    schema.Field("background", &UIToggle::background)
        .Field("handleOFF", &UIToggle::handleOFF)
        .Field("handleON", &UIToggle::handleON)
        .Field("colorOFF", &UIToggle::colorOFF)
        .Field("colorON", &UIToggle::colorON)
        .Field("audioSource", &UIToggle::audioSource)
        .Field("clip", &UIToggle::clip)
        .Field("isON", &UIToggle::isON)
        .Method("UseToggle", &UIToggle::UseToggle)
        .Method("SetState", &UIToggle::SetState);
}

// Repaints from isON alone and plays no sound, so it can be called again at any time; parts left
// unset are skipped.
void UIToggle::SetState() {
    if (SceneObject* on = handleON.Get()) on->SetActive(isON);
    if (SceneObject* off = handleOFF.Get()) off->SetActive(!isON);
    if (eng::Image* image = background.Get()) image->color = isON ? colorON : colorOFF;
}

void UIToggle::UseToggle() {
    isON = !isON;
    if (eng::AudioSource* source = audioSource.Get(); source && !clip.empty()) source->PlayOneShot(clip);
    SetState();
}

void InputValidator::Describe(Schema<InputValidator>& schema) {
    schema.Field("maxLength", &InputValidator::maxLength)
        .Field("regex", &InputValidator::regex)
        .Field("input", &InputValidator::input)
        .Method("OnChange", &InputValidator::OnChange);
}

std::string InputValidator::Text() const { return input ? input->Value() : std::string(); }

void InputValidator::SetText(std::string text) {
    if (eng::InputField* field = input.Get()) field->SetValue(std::move(text));
}

// Removal comes before the cut, so removed characters do not use up the limit: "a1b2c3" with [0-9]
// and a limit of 2 becomes "abc", then "ab". An empty expression removes nothing, and a limit
// below 1 cuts nothing.
std::string InputValidator::Clean(const std::string& text, const std::string& expression, int maxLength) {
    std::string cleaned = expression.empty() ? text : std::regex_replace(text, std::regex(expression), "");
    if (maxLength >= 1 && static_cast<int>(cleaned.size()) > maxLength)
        cleaned.resize(static_cast<std::size_t>(maxLength));
    return cleaned;
}

void InputValidator::OnChange() {
    const std::string text = Text();
    if (text.empty()) return;
    const std::string cleaned = Clean(text, regex, maxLength);
    if (cleaned != text) SetText(cleaned);
}

// The pager.

void Slideshow::Describe(Schema<Slideshow>& schema) {
    schema.Field("speed", &Slideshow::speed)
        .Field("viewport", &Slideshow::viewport)
        .Field("content", &Slideshow::content)
        .Field("last", &Slideshow::last)
        .Field("next", &Slideshow::next)
        .Method("Setup", &Slideshow::Setup)
        .Method("Last", &Slideshow::Last)
        .Method("Next", &Slideshow::Next);
}

void Slideshow::Awake() {
    if (eng::RectTransform* row = content.Get())
        group = Ref<eng::HorizontalLayoutGroup>(row->Object().Get<eng::HorizontalLayoutGroup>());
    // Without the group, Setup, OnEnable and Update return early and Count gives 0, so the pager
    // neither listens nor glides.
    if (!group) LogWarning("Slideshow ({}) content needs {} component", Object().Name(), "HorizontalLayoutGroup");
}

int Slideshow::Count() const {
    const eng::HorizontalLayoutGroup* row = group.Get();
    return row ? static_cast<int>(row->Object().ChildCount()) : 0;
}

float Slideshow::DesiredPosition() const {
    const int count = Count();
    // Five pages at index 2 give 2 / 4 = 0.5; fewer than two pages give 0, which also avoids
    // dividing by zero.
    return count < 2 ? 0.f : static_cast<float>(index) / static_cast<float>(count - 1);
}

// Stores the value unclamped; Last and Next check the bounds before calling. With three pages,
// index 0 hides the previous button and index 2 hides the next one.
void Slideshow::SetIndex(int value) {
    index = value;
    if (eng::Button* button = last.Get()) button->Object().SetActive(HasLast());
    if (eng::Button* button = next.Get()) button->Object().SetActive(HasNext());
}

float Slideshow::Travel() const {
    const eng::RectTransform* row = content.Get();
    const eng::RectTransform* window = viewport.Get();
    if (!row || !window) return 0;
    // A row no wider than its window gives 0 rather than a negative distance.
    return std::max(0.f, row->Size().x - window->Size().x);
}

// The row's left edge runs from the window's left edge (0) to where its right
// edge meets the window's right edge (1).
float Slideshow::HorizontalNormalizedPosition() const {
    const eng::RectTransform* row = content.Get();
    const float travel = Travel();
    return row && travel > 0 ? std::clamp(-row->anchoredPosition.x / travel, 0.f, 1.f) : 0.f;
}

void Slideshow::SetHorizontalNormalizedPosition(float position) {
    // Moving the row left shows later pages, hence the minus sign: with a travel of 1000, position
    // 0.5 puts x at -500.
    if (eng::RectTransform* row = content.Get()) row->anchoredPosition.x = -std::clamp(position, 0.f, 1.f) * Travel();
}

// Jumps straight to the current page, so that enabling the pager does not start with a glide.
void Slideshow::Setup() {
    if (!group) return;
    SetIndex(index);
    SetHorizontalNormalizedPosition(DesiredPosition());
}

void Slideshow::OnEnable() {
    if (!group) return;
    // Both subscriptions are kept in listening for OnDisable to clear; otherwise each re-enabling
    // would add another and one click would turn several pages.
    if (eng::Button* button = last.Get()) listening += button->OnClick.Subscribe(this, &Slideshow::Last);
    if (eng::Button* button = next.Get()) listening += button->OnClick.Subscribe(this, &Slideshow::Next);
    Setup();
}

void Slideshow::OnDisable() { listening.Clear(); }

void Slideshow::Last() {
    if (index > 0) SetIndex(index - 1);
}

void Slideshow::Next() {
    if (index < Count() - 1) SetIndex(index + 1);
}

void Slideshow::Update() {
    if (!group) return;
    const float target = DesiredPosition();
    const float now = HorizontalNormalizedPosition();
    if (now == target) return;
    // At a speed of 2 the whole row takes half a second, however many pages it has; min and max
    // stop the step at the target.
    const float step = speed * static_cast<float>(Runtime::DeltaTime());
    SetHorizontalNormalizedPosition(now < target ? std::min(now + step, target) : std::max(now - step, target));
}

// The platform's picture and wording.

void PlatformImage::PlatformPair::Describe(Schema<PlatformPair>& schema) {
    schema.Field("platform", &PlatformPair::platform).Field("sprite", &PlatformPair::sprite);
}

void PlatformImage::Describe(Schema<PlatformImage>& schema) {
    schema.Field("image", &PlatformImage::image).Field("pairs", &PlatformImage::pairs);
}

void PlatformImage::Awake() {
    if (!image) image = Ref<eng::Image>(Get<eng::Image>());
    eng::Image* shown = image.Get();
    if (!shown) return;
    // The first matching pair wins, so a later pair for the same platform has no effect.
    for (const PlatformPair& pair : pairs)
        if (pair.platform == SOVantorelVersionChecker::Platform()) {
            shown->sprite = pair.sprite;
            return;
        }
}

void PlatformText::PlatformPair::Describe(Schema<PlatformPair>& schema) {
    schema.Field("platform", &PlatformPair::platform).Field("text", &PlatformPair::text);
}

void PlatformText::Describe(Schema<PlatformText>& schema) {
    schema.Field("text", &PlatformText::text).Field("pairs", &PlatformText::pairs);
}

void PlatformText::Awake() {
    // An unset reference falls back to the text component on this same object.
    if (!text) text = Ref<eng::Text>(Get<eng::Text>());
    eng::Text* shown = text.Get();
    if (!shown) return;
    for (const PlatformPair& pair : pairs)
        if (pair.platform == SOVantorelVersionChecker::Platform()) {
            shown->SetText(pair.text);
            return;
        }
}

}  // namespace Drovenix::UI
