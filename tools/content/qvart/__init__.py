"""Quorvale's content generator: pictures, atlas, fonts, particles and sounds, all drawn here."""
