#pragma once
// The objects that menu items built from plain menu texts stand for. A menu text never carries
// an address: its builder registers the object here and writes the entry's number into the text;
// the item made from the text looks the number up for its own kind. Numbers come from untrusted
// text (labels of DICOM data, names users type), so a number that was never issued, belongs to
// another kind or to a chain that has closed answers nothing.
//
// One table per thread, as menus belong to the thread that shows them. A chain of popup menus
// that closes drops the entries made before it opened and those it read; an entry made while it
// was open and not read in it (a text of the menu about to replace it) stays for that menu. The
// chosen command is posted after the chain closed: a command handler that needs a counted object
// keeps its own reference until then. A thread's entries go when it ends. Numbers are never
// issued twice in a thread, so a stale number cannot reach an object registered later.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace menus {

// What an entry stands for; each item class looks up only its own kind.
enum class MenuPayloadKind : int {
    PointerChoice = 1,   // a plain pointer, not owned: the object a pointer-choice item picks
    WaitingBitmap = 2,   // a counted Animate::Bitmap a waiting item draws
    ChoiceMenu = 3,      // a plain pointer, not owned: the CChoicePopupMenu a choice entry belongs to
    Study = 4,           // a counted Study_C a study-choice item stands for
    LayoutPreview = 5,   // a counted copy of a layout a layout preview entry shows
    HangingProtocol = 6, // a plain pointer, not owned: the hanging protocol a protocol entry applies
    ColorMap = 7,        // a counted ColorMaps::detail::InvertibleColorMap a colour-map item paints
};

using MenuPayloadNumber = std::uint64_t;

class MenuPayloadTable {
public:
    // Registers a plain pointer (null allowed) in the calling thread's table.
    static MenuPayloadNumber AddPointer(MenuPayloadKind kind, void* object);
    // Registers a counted reference, held until the entry is dropped.
    template <class T>
    static MenuPayloadNumber AddCounted(MenuPayloadKind kind, utility::intrusive_ptr<T> object)
    {
        auto holder = std::make_shared<utility::intrusive_ptr<T>>(std::move(object));
        return AddEntry(kind, nullptr, std::move(holder), &typeid(T));
    }

    // The pointer of entry `number` when it is of `kind`; null otherwise.
    static void* FindPointer(MenuPayloadKind kind, MenuPayloadNumber number);
    // A new reference to the object of entry `number` when it is of `kind` and holds a `T`;
    // null otherwise.
    template <class T>
    static utility::intrusive_ptr<T> FindCounted(MenuPayloadKind kind, MenuPayloadNumber number)
    {
        const std::shared_ptr<void> holder = FindHolder(kind, number, typeid(T));
        if (!holder)
            return nullptr;
        return *static_cast<utility::intrusive_ptr<T>*>(holder.get());
    }

    // Drops every entry of the calling thread, releasing its counted references.
    static void DropAll();
    // The calling thread's live entries.
    static std::size_t Count();

    // The number written at the start of `text`: decimal digits ended by ":" or by the end of
    // the text. Nothing for a text that does not start so or a number too big for the table.
    [[nodiscard]] static std::optional<MenuPayloadNumber> ParseNumber(std::wstring_view text);

private:
    static MenuPayloadNumber AddEntry(MenuPayloadKind kind, void* pointer, std::shared_ptr<void> counted,
                                      const std::type_info* countedType);
    static std::shared_ptr<void> FindHolder(MenuPayloadKind kind, MenuPayloadNumber number,
                                            const std::type_info& countedType);
};

}
