#pragma once
// Ordered list that owns its elements, shared by the four lists of the quote
// model. Elements are added at the end only; clearing or destroying the list
// destroys every element. A null element is refused, so every slot holds an
// object; the sums of the lists still step over an empty slot defensively.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class T>
class TListeProprietaire {
    using Stockage = std::vector<std::unique_ptr<T>>;

public:
    TListeProprietaire() = default;
    virtual ~TListeProprietaire() = default;
    TListeProprietaire(const TListeProprietaire&) = delete;
    TListeProprietaire& operator=(const TListeProprietaire&) = delete;

    int Nombre() const { return static_cast<int>(elements_.size()); }
    bool EstVide() const { return elements_.empty(); }

    // Indexed read, from 0. An index out of range is a programming error.
    T& Element(int index) { return *elements_.at(Position(index)); }
    const T& Element(int index) const { return *elements_.at(Position(index)); }

    // Appends a new element with its defaults and returns it.
    T& Ajouter() { return Ajouter(std::make_unique<T>()); }

    // Takes ownership of `element` and appends it.
    T& Ajouter(std::unique_ptr<T> element) {
        if (!element) throw std::invalid_argument("élément nul refusé par la liste");
        elements_.push_back(std::move(element));
        return *elements_.back();
    }

    // Index of `element` in the list, -1 if the list does not hold it.
    int IndexDe(const T* element) const {
        for (std::size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i].get() == element) return static_cast<int>(i);
        return -1;
    }

    // Destroys the element at `index` and closes the gap.
    void Supprimer(int index) {
        const std::size_t position = Position(index);
        if (position >= elements_.size()) throw std::out_of_range("index hors de la liste");
        elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(position));
    }

    // Destroys every element.
    void Vider() { elements_.clear(); }

    // The elements in index order, for range-for loops.
    template <class Element, class Iterateur>
    class Parcours {
    public:
        class iterator {
        public:
            iterator(Iterateur position, Iterateur fin) : position_(position), fin_(fin) { Sauter(); }
            Element& operator*() const { return **position_; }
            iterator& operator++() {
                ++position_;
                Sauter();
                return *this;
            }
            bool operator!=(const iterator& autre) const { return position_ != autre.position_; }

        private:
            // Steps over an empty slot, should one ever occur.
            void Sauter() {
                while (position_ != fin_ && !*position_) ++position_;
            }
            Iterateur position_, fin_;
        };
        Parcours(Iterateur debut, Iterateur fin) : debut_(debut), fin_(fin) {}
        iterator begin() const { return iterator(debut_, fin_); }
        iterator end() const { return iterator(fin_, fin_); }

    private:
        Iterateur debut_, fin_;
    };

    auto Elements() {
        return Parcours<T, typename Stockage::iterator>(elements_.begin(), elements_.end());
    }
    auto Elements() const {
        return Parcours<const T, typename Stockage::const_iterator>(elements_.begin(), elements_.end());
    }

protected:
    // <nom>, each element's own text, </nom>; <nom/> for an empty list.
    void AjouterConteneurXml(std::string& sortie, std::string_view nom) const {
        sortie += '<';
        sortie += nom;
        if (EstVide()) {
            sortie += "/>";
            return;
        }
        sortie += '>';
        for (const T& element : Elements()) element.AjouterXml(sortie);
        sortie += "</";
        sortie += nom;
        sortie += '>';
    }

private:
    static std::size_t Position(int index) {
        if (index < 0) throw std::out_of_range("index négatif");
        return static_cast<std::size_t>(index);
    }

    Stockage elements_;
};
