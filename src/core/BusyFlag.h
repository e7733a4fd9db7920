#pragma once

// The catalogue's busy flag: while raised, a bulk operation is rewriting the catalogue
// and selection hand-offs and pointer tracking do nothing. Raising nests, and every
// raise is lowered when its scope ends, whatever way it ends.
class BusyFlag {
public:
    class Raised {
    public:
        explicit Raised(BusyFlag& flag) : flag_(flag) { ++flag_.depth_; }
        ~Raised() { --flag_.depth_; }
        Raised(const Raised&) = delete;
        Raised& operator=(const Raised&) = delete;

    private:
        BusyFlag& flag_;
    };

    bool isRaised() const { return depth_ > 0; }
    [[nodiscard]] Raised raise() { return Raised(*this); }

private:
    int depth_ = 0;
};
