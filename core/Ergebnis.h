// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace Quadratschrift {

// The value of an operation, or the failure that kept it from giving one:
// the one way the core, the file library and the filter say "value or
// error". True when it holds the value. Made from either side directly, so
// a function returns its value or its failure as it stands; the two must be
// types that can't be taken for each other.
template <typename T, typename F>
class [[nodiscard]] Ergebnis {
    static_assert(!std::is_convertible_v<T, F> && !std::is_convertible_v<F, T>,
                  "a value and a failure of one kind couldn't be told apart");

public:
    template <typename U = T, std::enable_if_t<std::is_convertible_v<U&&, T>
                                                   && !std::is_same_v<std::remove_cvref_t<U>, Ergebnis>, int> = 0>
    Ergebnis(U&& Wert) : Inhalt(std::in_place_index<0>, std::forward<U>(Wert))
    {
    }
    Ergebnis(F Fehler) : Inhalt(std::in_place_index<1>, std::move(Fehler)) {}

    explicit operator bool() const { return Inhalt.index() == 0; }

    // The value; throws std::bad_variant_access on a failure.
    T& operator*() & { return std::get<0>(Inhalt); }
    const T& operator*() const& { return std::get<0>(Inhalt); }
    T&& operator*() && { return std::get<0>(std::move(Inhalt)); }
    T* operator->() { return &std::get<0>(Inhalt); }
    const T* operator->() const { return &std::get<0>(Inhalt); }

    // The failure; throws std::bad_variant_access on a value.
    const F& Fehler() const& { return std::get<1>(Inhalt); }
    F&& Fehler() && { return std::get<1>(std::move(Inhalt)); }

    bool operator==(const Ergebnis&) const = default;

private:
    std::variant<T, F> Inhalt;
};

// An operation that gives no value: it succeeded (the default), or it failed.
template <typename F>
class [[nodiscard]] Ergebnis<void, F> {
public:
    Ergebnis() = default;
    Ergebnis(F Fehler) : Stand(std::move(Fehler)) {}

    explicit operator bool() const { return !Stand.has_value(); }

    // The failure; throws std::bad_optional_access on a success.
    const F& Fehler() const& { return Stand.value(); }
    F&& Fehler() && { return std::move(Stand).value(); }

    bool operator==(const Ergebnis&) const = default;

private:
    std::optional<F> Stand;
};

} // namespace Quadratschrift
