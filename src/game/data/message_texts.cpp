/*
 * Ties the three text references of a message to the names under which content gives them.
 */
#include "game/data/message_texts.h"

#include "game/data/so_text.h"

namespace Brackenspire::Data {

void MessageTexts::Describe(Schema<MessageTexts>& schema) {
    schema.Field("title", &MessageTexts::title)
        .Field("body", &MessageTexts::body)
        .Field("action", &MessageTexts::action);
}

}  // namespace Brackenspire::Data
